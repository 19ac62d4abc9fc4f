#pragma once
// The windows and links the main window opens modeless: the About box, the
// products-and-services window, the maker's web page and enquiry mail.
#include "app/AboutBox.h"
#include "app/Installation.h"
#include "app/ProductsWindow.h"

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
    AboutBox* About() const { return about_.data(); }
    ProductsWindow* Products() const { return products_.data(); }

    MakerLinks Links;

private:
    Session& s_;
    DataFileLocations where_;
    QWidget* main_;
    QPointer<AboutBox> about_;
    QPointer<ProductsWindow> products_;
};

} // namespace tormuna
