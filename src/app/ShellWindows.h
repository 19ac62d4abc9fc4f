#pragma once
// The windows and links the main window opens modeless: the About box, the
// products-and-services window, the maker's web page and enquiry mail.
#include "app/Installation.h"
#include "app/Velmora.h"
#include "app/frmSpAu1.h"

#include <QPointer>

class QWidget;

namespace tormuna {

class ShellWindows {
public:
    ShellWindows(Session& s, const DataFileLocations& where, QWidget* main);
    ~ShellWindows();

    void mnuHelp_Click();
    void mnuOps_Click();
    void lblWebsite_Click();
    void lblMail_Click();

    // The windows while they are open.
    frmSpAu1* About() const { return about_.data(); }
    Velmora* Products() const { return products_.data(); }

    MakerLinks Links;

private:
    Session& s_;
    DataFileLocations where_;
    QWidget* main_;
    QPointer<frmSpAu1> about_;
    QPointer<Velmora> products_;
};

} // namespace tormuna
