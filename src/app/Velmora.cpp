/*
 * A window of category buttons down the left and one large picture area, where ShowOnly keeps a
 * single picture box visible at a time. Captions, texts and pictures come from the installation
 * through InstallationText and InstallationPicture, with built-in defaults for the texts. Each
 * button click goes through RunHandler with the session to its handler. Releases on boxes 1 and 4
 * reach their handlers through eventFilter and swap in the 1A or 4A box. The window deletes itself
 * on close, and Main Menu brings main forward again.
 */
#include "app/Velmora.h"

#include "app/Installation.h"
#include "session/Session.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FormControls.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tormuna {

namespace {

// The category buttons from the top and the picture each shows.
constexpr int CategoryButtons[9] = {1, 2, 3, 4, 5, 6, 10, 11, 12};

// Every button shares the same left edge and size, and only top varies. A non-empty picture
// becomes the button's border-image, drawn behind the caption.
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

QLabel* PictureBox(QWidget* parent, const QString& file) {
    auto* box = new QLabel(parent);
    box->setGeometry(TwipRect(3720, 360, 7575, 6015));
    box->setScaledContents(true);
    // An empty name gives a null pixmap without reading any file, so both an unnamed picture and
    // an unreadable file end in the fallback text.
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
    // Boxes start hidden, so Form_Load's ShowOnly decides which one is on view first.
    box->hide();
    return box;
}

} // namespace

Velmora::Velmora(Session& s, const DataFileLocations& where, const MakerLinks& links, QWidget* main)
    : QWidget(nullptr), s_(s), links_(links), main_(main) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(InstallationText(where, "ProductsTitle", "Other Products/Services"));
    SetBackground(this, QColor(255, 224, 192));
    const QString background = InstallationPicture(where, "ProductsBackground");
    // The colour set just above stays when the installation names no background picture; otherwise
    // the picture becomes the window brush.
    if (!background.isEmpty()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(QPixmap(background)));
        setPalette(pal);
    }
    mailSubject_ = InstallationText(where, "ProductsMailSubject", "Inquiry about Zorvath Software.");
    mailNote_ = InstallationText(where, "ProductsMailNote");

    const QString buttonPicture = InstallationPicture(where, "ProductsButton");
    // Button i (0 to 8) takes its caption from the key Category{i+1} and its index from
    // CategoryButtons[i], so the seventh caption goes on Command(10). Tops run 360, 960 and on to
    // 5160 in steps of 600, leaving 5760 onward for the three fixed buttons. n is captured by
    // value, so each click reaches Command_Click with its own index.
    for (int i = 0; i < 9; ++i) {
        const int n = CategoryButtons[i];
        const std::string key = "Category" + std::to_string(i + 1);
        Command(n) =
            StyledButton(this, InstallationText(where, key.c_str(), QString("Category %1").arg(i + 1)),
                         360 + 600 * i, buttonPicture);
        connect(Command(n), &QPushButton::clicked, this,
                [this, n] { RunHandler(s_, [this, n] { Command_Click(n); }); });
    }
    // Created top to bottom as About, Contact, Main Menu, while their indices are 14, 15 and 13.
    Command(14) = StyledButton(this, "ABOUT  US", 5760, buttonPicture);
    Command(15) = StyledButton(this, "CONTACT  US", 6360, buttonPicture);
    Command(13) = StyledButton(this, "MAIN MENU", 6960, buttonPicture);
    connect(Command(13), &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { Command13_Click(); }); });
    connect(Command(14), &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { Command14_Click(); }); });
    connect(Command(15), &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { Command15_Click(); }); });

    for (int n = 1; n <= 12; ++n) {
        // The seventh to ninth boxes have no picture and are never shown.
        const std::string key = "ProductPicture" + std::to_string(n);
        // Boxes 7 to 9 get an empty name, so they carry the fallback text.
        Picture(n) = PictureBox(this, n >= 7 && n <= 9 ? QString() : InstallationPicture(where, key.c_str()));
    }
    Picture1A = PictureBox(this, InstallationPicture(where, "ProductPicture1A"));
    Picture4A = PictureBox(this, InstallationPicture(where, "ProductPicture4A"));
    // Only boxes 1 and 4 are watched. A click on 1A or 4A does nothing, so that box stays on view.
    Picture(1)->installEventFilter(this);
    Picture(4)->installEventFilter(this);
    Form_Load();
}

void Velmora::HideAllPictures() {
    // All fourteen boxes are listed. A box left out here would stay visible beside the next one
    // shown.
    for (QLabel* p : {Picture(1), Picture1A, Picture(2), Picture(3), Picture(4), Picture4A, Picture(5),
                      Picture(6), Picture(7), Picture(8), Picture(9), Picture(10), Picture(11), Picture(12)})
        p->hide();
}

void Velmora::ShowOnly(QLabel* picture) {
    HideAllPictures();
    picture->show();
}

QLabel* Velmora::ShownPicture() const {
    // Returns the first box that is not hidden, checking 1A and 4A before 1 to 12, or null when
    // every box is hidden.
    for (QLabel* p : {Picture1A, Picture4A})
        if (!p->isHidden()) return p;
    for (int n = 1; n <= 12; ++n)
        if (!Picture(n)->isHidden()) return Picture(n);
    return nullptr;
}

void Velmora::Form_Load() {
    ShowOnly(Picture(1));
}

// index comes from CategoryButtons, so it is one of 1 to 6 or 10 to 12, which all have buttons and
// boxes.
void Velmora::Command_Click(int index) {
    ShowOnly(Picture(index));
}

void Velmora::Picture1_Click() {
    ShowOnly(Picture1A);
}

void Velmora::Picture4_Click() {
    ShowOnly(Picture4A);
}

void Velmora::Command13_Click() {
    // With WA_DeleteOnClose, close() schedules this window for deletion, and the lines after it
    // still run. A null main only closes the window.
    close();
    if (main_) {
        main_->show();
        main_->raise();
        main_->activateWindow();
    }
}

void Velmora::Command14_Click() {
    links_.OpenWebPage(s_);
}

void Velmora::Command15_Click() {
    links_.ComposeMail(mailSubject_, mailNote_);
}

bool Velmora::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the button release, as a click does. The event then goes on to the base filter and
    // is not swallowed.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Picture(1)) RunHandler(s_, [this] { Picture1_Click(); });
        if (watched == Picture(4)) RunHandler(s_, [this] { Picture4_Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tormuna
