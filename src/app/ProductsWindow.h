#pragma once
// The products-and-services window: the maker's product categories, one
// picture each, with links to the maker's web page and enquiry mail.
#include "common/Array.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tormuna {

struct DataFileLocations;
struct Session;
class MakerLinks;

class ProductsWindow : public QWidget {
public:
    // main: the window that "MAIN MENU" brings to the front. links must outlive the window.
    ProductsWindow(Session& s, const DataFileLocations& where, const MakerLinks& links, QWidget* main);

    void Form_Load();
    // The nine category buttons, numbered as their controls (1..6, 10..12).
    void cmdMenu_Click(int index);
    void picProduct1_Click();
    void picProduct4_Click();
    void cmdMainMenu_Click();  // "MAIN MENU"
    void cmdAboutUs_Click();   // "ABOUT  US"
    void cmdContactUs_Click(); // "CONTACT  US"

    // The one picture box shown, null when none is.
    QLabel* ShownPicture() const;

    Array<QPushButton*, 1, 15> cmdMenu{};
    Array<QLabel*, 1, 12> picProduct{};
    QLabel* picProduct1A;
    QLabel* picProduct4A;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the window, as it does every other window of the program.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void HideAllPictures();
    void ShowOnly(QLabel* picture);

    Session& s_;
    const MakerLinks& links_;
    QWidget* main_;
    QString mailSubject_;
    QString mailNote_;
};

} // namespace tormuna
