/*
 * Builds a products window with nine category buttons and three fixed buttons down the left, and
 * fourteen picture boxes stacked in one rectangle on the right, only one of them visible at a
 * time. Captions, the mail texts and the pictures come from the installation, and most captions
 * have fallback texts. Every click runs through RunHandler. A category button shows its own
 * picture, and a click on picture 1 or 4, caught by the event filter, swaps in the alternate
 * picture 1A or 4A. "MAIN MENU" closes the window and brings the main window forward.
 */
#include "app/ProductsWindow.h"

#include "app/Installation.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FormControls.h"
#include "session/Session.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tormuna {

namespace {

// The category buttons from the top and the picture each shows.
constexpr int CategoryButtons[9] = {1, 2, 3, 4, 5, 6, 10, 11, 12};

// Sizes are in twips: left 720, width 2175, height 375, so only the top varies between buttons. A
// non-empty picture is stretched over the whole button as its border image; an empty one keeps the
// default button look.
QPushButton* StyledButton(QWidget* parent, const QString& caption, int top, const QString& picture) {
    QPushButton* b = MakeButton(parent, "", TwipRect(720, top, 2175, 375));
    b->setText(caption);
    QFont font("Arial");
    font.setPointSizeF(9);
    font.setBold(true);
    b->setFont(font);
    if (!picture.isEmpty()) {
        b->setStyleSheet("QPushButton { border-image: url(" + picture + "); }");
    }
    return b;
}

// Every box gets the same rectangle, so the boxes overlap, and ShowOnly decides which one is seen.
// Scaled contents stretch any picture to the box.
QLabel* PictureBox(QWidget* parent, const QString& file) {
    auto* box = new QLabel(parent);
    box->setGeometry(TwipRect(3720, 360, 7575, 6015));
    box->setScaledContents(true);
    // An empty name skips loading, and a file that cannot be loaded also gives a null pixmap; both
    // fall through to the notice text.
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    if (!picture.isNull()) {
        box->setPixmap(picture);
    } else {
        // The installation names no picture here, or one that is not there.
        box->setText("There is no picture to show for this category.");
        box->setAlignment(Qt::AlignCenter);
        box->setWordWrap(true);
        QFont font("Arial");
        font.setPointSizeF(12);
        box->setFont(font);
    }
    // Each box starts hidden, so nothing shows until Form_Load picks picture 1.
    box->hide();
    return box;
}

} // namespace

ProductsWindow::ProductsWindow(Session& s, const DataFileLocations& where, const MakerLinks& links,
                               QWidget* main)
    : QWidget(nullptr), s_(s), links_(links), main_(main) {
    // Closing deletes the window later through the event loop, so members stay usable for the rest
    // of the handler that called close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(InstallationText(where, "ProductsTitle", "Other Products/Services"));
    // The plain colour stays only when the installation names no background picture; otherwise a
    // picture brush replaces it.
    SetBackground(this, QColor(255, 224, 192));
    const QString background = InstallationPicture(where, "ProductsBackground");
    if (!background.isEmpty()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(QPixmap(background)));
        setPalette(pal);
    }
    mailSubject_ = InstallationText(where, "ProductsMailSubject", "Inquiry about Zorvath Software.");
    mailNote_ = InstallationText(where, "ProductsMailNote");

    const QString buttonPicture = InstallationPicture(where, "ProductsButton");
    // i runs 0..8 and n is the control number. The caption key runs Category1..Category9, and the
    // top steps by 600: i = 8 gives 360 + 4800 = 5160, which the fixed buttons continue at 5760.
    for (int i = 0; i < 9; ++i) {
        const int n = CategoryButtons[i];
        const std::string key = "Category" + std::to_string(i + 1);
        cmdMenu(n) =
            StyledButton(this, InstallationText(where, key.c_str(), QString("Category %1").arg(i + 1)),
                         360 + 600 * i, buttonPicture);
        // n is captured by value, so each button opens its own picture rather than the last one.
        connect(cmdMenu(n), &QPushButton::clicked, this,
                [this, n] { RunHandler(s_, [this, n] { cmdMenu_Click(n); }); });
    }
    cmdMenu(14) = StyledButton(this, "ABOUT  US", 5760, buttonPicture);
    cmdMenu(15) = StyledButton(this, "CONTACT  US", 6360, buttonPicture);
    // MAIN MENU is control 13 but sits lowest, below ABOUT US (14) and CONTACT US (15).
    cmdMenu(13) = StyledButton(this, "MAIN MENU", 6960, buttonPicture);
    connect(cmdMenu(13), &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { cmdMainMenu_Click(); }); });
    connect(cmdMenu(14), &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { cmdAboutUs_Click(); }); });
    connect(cmdMenu(15), &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { cmdContactUs_Click(); }); });

    for (int n = 1; n <= 12; ++n) {
        // The seventh to ninth boxes have no picture and are never shown.
        const std::string key = "ProductPicture" + std::to_string(n);
        picProduct(n) =
            PictureBox(this, n >= 7 && n <= 9 ? QString() : InstallationPicture(where, key.c_str()));
    }
    picProduct1A = PictureBox(this, InstallationPicture(where, "ProductPicture1A"));
    picProduct4A = PictureBox(this, InstallationPicture(where, "ProductPicture4A"));
    // Only boxes 1 and 4 are watched, since only they have alternate pictures.
    picProduct(1)->installEventFilter(this);
    picProduct(4)->installEventFilter(this);
    // Runs last, because ShowOnly hides every box and needs all fourteen to exist.
    Form_Load();
}

void ProductsWindow::HideAllPictures() {
    // Covers all fourteen boxes, including the alternates 1A and 4A.
    for (QLabel* p : {picProduct(1), picProduct1A, picProduct(2), picProduct(3), picProduct(4), picProduct4A,
                      picProduct(5), picProduct(6), picProduct(7), picProduct(8), picProduct(9),
                      picProduct(10), picProduct(11), picProduct(12)})
        p->hide();
}

void ProductsWindow::ShowOnly(QLabel* picture) {
    HideAllPictures();
    picture->show();
}

QLabel* ProductsWindow::ShownPicture() const {
    // The alternates are checked first. ShowOnly leaves at most one box visible, so the order
    // matters only if a box was shown some other way.
    for (QLabel* p : {picProduct1A, picProduct4A})
        if (!p->isHidden()) return p;
    for (int n = 1; n <= 12; ++n)
        if (!picProduct(n)->isHidden()) return picProduct(n);
    return nullptr;
}

void ProductsWindow::Form_Load() {
    ShowOnly(picProduct(1));
}

void ProductsWindow::cmdMenu_Click(int index) {
    ShowOnly(picProduct(index));
}

void ProductsWindow::picProduct1_Click() {
    ShowOnly(picProduct1A);
}

void ProductsWindow::picProduct4_Click() {
    ShowOnly(picProduct4A);
}

void ProductsWindow::cmdMainMenu_Click() {
    // With no main window given, the command only closes this one.
    close();
    if (main_) {
        main_->show();
        main_->raise();
        main_->activateWindow();
    }
}

void ProductsWindow::cmdAboutUs_Click() {
    links_.OpenWebPage(s_);
}

void ProductsWindow::cmdContactUs_Click() {
    links_.ComposeMail(mailSubject_, mailNote_);
}

bool ProductsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse release counts as a click. The event is always passed on to the base, so the
    // box still receives it.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == picProduct(1)) RunHandler(s_, [this] { picProduct1_Click(); });
        if (watched == picProduct(4)) RunHandler(s_, [this] { picProduct4_Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

void ProductsWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes the window; Escape with a modifier goes on to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tormuna
