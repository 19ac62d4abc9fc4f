#include "app/ShellWindows.h"

#include "app/AboutBox.h"
#include "app/ProductsWindow.h"

namespace tormuna {

ShellWindows::ShellWindows(Session& s, const DataFileLocations& where, QWidget* main)
    : Links(where), s_(s), where_(where), main_(main) {}

ShellWindows::~ShellWindows() {
    // The products window reaches the links held here.
    delete products_.data();
    delete about_.data();
}

// Showing the box again while it is open brings the same box forward; its
// twenty seconds run from its first showing.
void ShellWindows::mnuHelp_Click() {
    if (!about_) about_ = new AboutBox(where_, main_);
    about_->show();
    about_->raise();
}

void ShellWindows::mnuOps_Click() {
    if (!products_) products_ = new ProductsWindow(s_, where_, Links, main_);
    products_->showMaximized();
    products_->raise();
}

void ShellWindows::lblWebsite_Click() {
    Links.OpenWebPage(s_);
}

void ShellWindows::lblMail_Click() {
    Links.ComposeMail("Inquiry about Zorvath Software.");
}

} // namespace tormuna
