/*
 * Builds the Master Settings dialog at fixed twip positions, fills it from the session's print
 * settings and Rahu/Ketu flag, and saves edits back on OK. The three number boxes are watched by
 * this dialog. A focus-out queues a range check against limits taken from the session printer's
 * paper. OK runs the same checks, writes the settings file, then puts the values in force. Every
 * close passes through done, which copies the Rahu/Ketu text into the main window inputs once.
 */
#include "output/windows/MasterSettings.h"

#include "common/Twips.h"
#include "output/SettingsStore.h"
#include "platform/core/Prompter.h"
#include "platform/files/SaveFile.h"
#include "platform/surface/PictureLoader.h"
#include "platform/surface/PrinterChoice.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tormuna {

const char* const MasterSettings::BorderFilter =
    "Windows Meta Files (*.wmf)|*.wmf|Bitmap files (*.bmp)|*.bmp|JPEG files (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
    "GIF Files (*.gif)|*.gif|All Files (*.*)|*.*";

namespace {

const QColor Background(0xDA, 0xDD, 0x66);

// "Description|*.a;*.b|..." as a Qt file dialog filter.
QString QtFilter(const QString& filter) {
    // Example: "JPEG files (*.jpg, *.jpeg)|*.jpg;*.jpeg" becomes "JPEG files (*.jpg *.jpeg)". The
    // description is cut at its '(' and the ';' between patterns become spaces. Entries are joined
    // by ";;".
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const int paren = name.indexOf('(');
        if (paren > 0) name = name.left(paren).trimmed();
        out << name + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return out.join(";;");
}

std::optional<std::string> AskForFile(QWidget* owner, const QString& filter) {
    const QString file = AskFileName(owner, FileDialogMode::Open, QString(), QString(), QtFilter(filter));
    // An empty name is taken as a cancel and maps to nullopt, so cmdChangeBorder_Click leaves
    // everything as it was.
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

QLineEdit* Box(QWidget* parent, QRect r, const char* tip = nullptr) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(r);
    if (tip) e->setToolTip(tip);
    return e;
}

QLabel* Caption(QWidget* parent, const char* text, QRect r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

} // namespace

MasterSettings::MasterSettings(ReportSession& s, MainWindowInputs& main, std::filesystem::path settingsFile,
                               QWidget* parent)
    : QDialog(parent), s_(s), main_(main), settingsFile_(std::move(settingsFile)) {
    // The default file prompt; the member is public, so it can be replaced after construction and
    // before Change is clicked.
    OpenFileDialog = AskForFile;
    setWindowTitle("Master Settings");
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    setPalette(pal);
    setAutoFillBackground(true);
    // Every frame lies inside the window, so nothing the keyboard can reach is hidden.
    setFixedSize(TwipsToPixels(5805), TwipsToPixels(5580));

    fraBorder = new QGroupBox(" Border/ Background ", this);
    fraBorder->setGeometry(TwipRect(240, 135, 3735, 3150));
    picBorder = new QLabel(fraBorder);
    // Below the frame's title, a square just above the path.
    picBorder->setGeometry(TwipRect(630, 300, 2100, 2100));
    picBorder->setScaledContents(true);
    txtPicture = Box(fraBorder, TwipRect(105, 2415, 3480, 295));
    txtPicture->setReadOnly(true);
    chkPrint = new QCheckBox("Print?", fraBorder);
    chkPrint->setGeometry(TwipRect(105, 2625, 1245, 375));
    chkPrint->setToolTip("Select Checkbox to print border");
    cmdChangeBorder = new QPushButton("&Change", fraBorder);
    // Tall enough for its word: the frame grew down for it.
    cmdChangeBorder->setGeometry(TwipRect(2205, 2730, 1410, 315));
    cmdChangeBorder->setToolTip("Click here to change the border");

    fraSample1 = new QGroupBox(" Text Margins ", this);
    fraSample1->setGeometry(TwipRect(4110, 135, 1455, 2055));
    Caption(fraSample1, "Left", TwipRect(105, 315, 375, 255));
    Caption(fraSample1, "Top", TwipRect(105, 630, 375, 255));
    // Above its box: "Footer" does not fit beside it.
    Caption(fraSample1, "Footer Top", TwipRect(105, 1065, 1245, 255));
    txtLMargin = Box(fraSample1, TwipRect(630, 315, 645, 330));
    txtTMargin = Box(fraSample1, TwipRect(630, 630, 645, 330));
    txtFooterTop = Box(fraSample1, TwipRect(630, 1365, 645, 330));
    // Each number box is capped at ten characters and watched by eventFilter for focus loss.
    for (QLineEdit* e : {txtLMargin, txtTMargin, txtFooterTop}) {
        e->setMaxLength(10);
        e->installEventFilter(this);
    }
    lblMarginsNote = Caption(this, "Note: All margins are in inches", TwipRect(4110, 2250, 1455, 960));
    lblMarginsNote->setWordWrap(true);

    fraFooter = new QGroupBox(" Ownership/ Footer Details ", this);
    fraFooter->setGeometry(TwipRect(240, 3300, 5310, 2085));
    // The rows start below the frame's title, and end above the Rahu/Ketu frame.
    constexpr int rowsDown = 120;
    Caption(fraFooter, "Owner", TwipRect(120, 210 + rowsDown, 735, 255));
    Caption(fraFooter, "Address", TwipRect(105, 525 + rowsDown, 735, 255));
    Caption(fraFooter, "Phones", TwipRect(105, 840 + rowsDown, 735, 255));
    txtName = Box(fraFooter, TwipRect(945, 210 + rowsDown, 4215, 330), "Name of the owner");
    txtAddr = Box(fraFooter, TwipRect(945, 525 + rowsDown, 4215, 330), "Address of the owner");
    txtPhones = Box(fraFooter, TwipRect(945, 840 + rowsDown, 4215, 330), "Other details of the owner");

    fraRahuKetu = new QGroupBox(" Rahu/ Ketu", this);
    // Grown down, so that its list lies below its title and inside its outline.
    fraRahuKetu->setGeometry(TwipRect(360, 4605, 1785, 750));
    cmbRahuKetu = new QComboBox(fraRahuKetu);
    cmbRahuKetu->setGeometry(TwipRect(120, 330, 1260, 315));

    cmdOK = new QPushButton("&OK", this);
    cmdOK->setGeometry(TwipRect(2760, 4845, 1095, 375));
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setGeometry(TwipRect(4080, 4845, 1095, 375));
    // With auto-default off, pressing Enter in a box is not taken as a click on OK or Cancel.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // Tab runs through the array in order: eleven setTabOrder calls link the twelve widgets,
    // ending at the read-only path box.
    QWidget* order[] = {chkPrint, cmdChangeBorder, txtLMargin, txtTMargin, txtFooterTop, cmbRahuKetu,
                        txtName,  txtAddr,         txtPhones,  cmdOK,      cmdCancel,    txtPicture};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Each button runs through Guard, so its handler goes to RunHandler with the session, like the
    // deferred focus checks.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([this] { cmdCancel_Click(); }); });
    connect(cmdChangeBorder, &QPushButton::clicked, this,
            [this] { Guard([this] { cmdChangeBorder_Click(); }); });

    // Runs last because it writes into every control made above.
    Form_Load();
}

MasterSettings::~MasterSettings() = default;

void MasterSettings::Guard(const std::function<void()>& handler) {
    RunHandler(s_, handler);
}

void MasterSettings::Form_Load() {
    const auto& ps = s_.Settings;
    // Cleared first so a second call does not add the entries twice. Index 0 is "True", which
    // cmdOK_Click compares against.
    cmbRahuKetu->clear();
    cmbRahuKetu->addItems({"True", "Mean"});
    cmbRahuKetu->setCurrentIndex(s_.TrueRahu ? 0 : 1);
    // Margins are held in twips and shown in inches. The footer top below is already in inches and
    // is shown unconverted.
    txtLMargin->setText(Q(InchesText(TwipsToInches(ps.LeftMargin))));
    txtTMargin->setText(Q(InchesText(TwipsToInches(ps.TopMargin))));
    chkPrint->setChecked(ps.BorderOn);
    txtPicture->setText(Q(ps.BorderFile));
    txtName->setText(Q(ps.FooterLines(1)));
    txtAddr->setText(Q(ps.FooterLines(2)));
    txtPhones->setText(Q(ps.FooterLines(3)));
    txtFooterTop->setText(Q(InchesText(ps.FooterTop)));
}

PrintLimits MasterSettings::Limits() const {
    // The full page height in points times 20 gives twips; for example, a 792-point page is 15840
    // twips.
    return PrintLimitsFor(SessionPrinter(s_.Printer).pageLayout().fullRectPoints().height() * 20);
}

void MasterSettings::OutOfRange(const std::string& what, double lo, double hi, const std::string& paper) {
    if (!s_.Prompt) return;
    // Equal bounds give the "must be" wording, so a one-value range is not shown as X to X.
    const std::string range =
        lo == hi ? "must be " + InchesText(lo) : "can be " + InchesText(lo) + " to " + InchesText(hi);
    s_.Prompt->Show("The " + what + " " + range + " inches" +
                        (paper.empty() ? "" : " on " + paper + " paper") + ".",
                    Prompter::Buttons::Ok, "Zorvath");
}

// Past its limits a margin would push the texts of some page over one
// another or across the border; the box goes back to the margin in force.
bool MasterSettings::CheckMargin(QLineEdit* box, double inForceTwips, double lo, double hi,
                                 const std::string& what) {
    // Reads the box through LeadingNumber; a value equal to either bound is accepted.
    const double v = LeadingNumber(S(box->text()));
    if (v >= lo && v <= hi) return true;
    // Puts back the in-force margin in inches, clamped to the current limits, so it lies in range
    // even after a paper change. For example, 1.5 in force with a maximum of 1.0 shows 1.0.
    box->setText(Q(InchesText(std::clamp(TwipsToInches(inForceTwips), lo, hi))));
    OutOfRange(what, lo, hi);
    return false;
}

bool MasterSettings::CheckLeftMargin() {
    const PrintLimits l = Limits();
    return CheckMargin(txtLMargin, s_.Settings.LeftMargin, l.LeftMin, l.LeftMax, "left margin");
}

bool MasterSettings::CheckTopMargin() {
    const PrintLimits l = Limits();
    return CheckMargin(txtTMargin, s_.Settings.TopMargin, l.TopMin, l.TopMax, "top margin");
}

// The footer must start below the border and leave its lines on the paper;
// the box goes back to the footer top in force.
bool MasterSettings::CheckFooterTop() {
    const PrintLimits l = Limits();
    // The footer top is already kept in inches, so it is compared and clamped without conversion.
    const double v = LeadingNumber(S(txtFooterTop->text()));
    if (v >= l.FooterTopMin && v <= l.FooterTopMax) return true;
    txtFooterTop->setText(Q(InchesText(std::clamp(s_.Settings.FooterTop, l.FooterTopMin, l.FooterTopMax))));
    OutOfRange("footer top", l.FooterTopMin, l.FooterTopMax,
               S(SessionPrinter(s_.Printer).pageLayout().pageSize().name()));
    return false;
}

void MasterSettings::txtLMargin_LostFocus() {
    CheckLeftMargin();
}

void MasterSettings::txtTMargin_LostFocus() {
    CheckTopMargin();
}

void MasterSettings::txtFooterTop_LostFocus() {
    CheckFooterTop();
}

void MasterSettings::cmdOK_Click() {
    // A box changed without leaving it is checked here too; a value put back
    // is shown to the user before anything is saved.
    const bool left = CheckLeftMargin();
    // All three checks run before the test, so every bad box is reset and reported in one click,
    // not only the first.
    const bool top = CheckTopMargin();
    const bool footer = CheckFooterTop();
    if (!left || !top || !footer) return;

    // The file holds the boxes as texts. The twip and inch values for the session come from the
    // same texts.
    StoredSettings v;
    v.LeftMargin = S(txtLMargin->text());
    v.TopMargin = S(txtTMargin->text());
    v.TrueRahu = cmbRahuKetu->currentText() == "True";
    v.Border = chkPrint->isChecked();
    v.BorderFile = S(txtPicture->text());
    v.OwnerName = S(txtName->text());
    v.OwnerAddress = S(txtAddr->text());
    v.OwnerPhones = S(txtPhones->text());
    v.FooterTop = S(txtFooterTop->text());
    const Int16 leftMargin = InchesToTwips(v.LeftMargin);
    const Int16 topMargin = InchesToTwips(v.TopMargin);
    const double footerTop = LeadingNumber(v.FooterTop);
    // The values take effect only once the file holds them: after a failed
    // save, Cancel leaves the settings of before in force.
    std::string unconfirmed;
    try {
        SavePrintSettings(settingsFile_, v);
    } catch (const UnconfirmedWrite& e) {
        unconfirmed = e.what();
    }

    auto& ps = s_.Settings;
    ps.BorderOn = v.Border;
    ps.BorderFile = v.BorderFile;
    ps.FooterLines(1) = v.OwnerName;
    ps.FooterLines(2) = v.OwnerAddress;
    ps.FooterLines(3) = v.OwnerPhones;
    ps.FooterTop = footerTop;
    s_.TrueRahu = v.TrueRahu;
    ps.LeftMargin = leftMargin;
    ps.TopMargin = topMargin;
    // The unconfirmed-write message is shown after the values are in force, and the dialog still
    // closes.
    if (!unconfirmed.empty() && s_.Prompt)
        s_.Prompt->ShowWithIcon(unconfirmed, Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
    accept();
}

void MasterSettings::cmdCancel_Click() {
    reject();
}

void MasterSettings::cmdChangeBorder_Click() {
    // Nothing changes on cancel. On a load failure the message is shown, and the preview and path
    // keep their old values.
    const auto file = OpenFileDialog(this, BorderFilter);
    if (!file) return;
    std::shared_ptr<QtPicture> picture;
    try {
        picture = LoadPicture(*file);
    } catch (const std::exception& e) {
        if (s_.Prompt) s_.Prompt->Show(e.what(), Prompter::Buttons::Ok, "Zorvath");
        return;
    }
    // The preview is painted at the label's current size on a white ground.
    QPixmap pixmap(picBorder->size());
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        picture->Paint(painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    picBorder->setPixmap(pixmap);
    txtPicture->setText(Q(*file));
}

void MasterSettings::Form_Unload() {
    // Copies the combo's text, "True" or "Mean", whether the dialog was accepted or cancelled.
    main_.RahuKetu = S(cmbRahuKetu->currentText());
}

void MasterSettings::done(int result) {
    // Both accept and reject pass through done. The flag keeps Form_Unload to one run even if done
    // is called again.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    QDialog::done(result);
}

bool MasterSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Checked once the focus has moved: a message shown while a click is
        // still on its way would leave the clicked button pressed. OK and
        // Cancel close the window first; OK checks the boxes itself.
        auto later = [this](void (MasterSettings::*check)()) {
            // A zero-delay singleShot runs the check from the event loop after the focus change.
            // Tied to this, it is dropped if the dialog is destroyed, and isVisible skips it once
            // the dialog has closed.
            QTimer::singleShot(0, this, [this, check] {
                if (isVisible()) Guard([this, check] { (this->*check)(); });
            });
        };
        if (watched == txtLMargin) later(&MasterSettings::txtLMargin_LostFocus);
        if (watched == txtTMargin) later(&MasterSettings::txtTMargin_LostFocus);
        if (watched == txtFooterTop) later(&MasterSettings::txtFooterTop_LostFocus);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tormuna
