/*
 * Builds the Master Settings dialog at fixed twip positions, fills it from the session's print
 * settings, and checks the three number boxes against fixed ranges. On OK it copies the boxes into
 * the session and saves them to the QSettings store. The checks run synchronously from eventFilter
 * on each focus loss and again inside OK, and they reset a box without any message. Every close
 * passes through done, which copies the Rahu/Ketu text into the main window inputs once.
 */
#include "output/windows/frmSettings.h"

#include "output/SettingsStore.h"
#include "platform/core/Prompter.h"
#include "platform/surface/PictureLoader.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStringList>

namespace tormuna {

const char* const frmSettings::BorderFilter =
    "Windows Meta Files (*.wmf)|*.wmf|Bitmap files (*.bmp)|*.bmp|JPEG files (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
    "GIF Files (*.gif)|*.gif|All Files (*.*)|*.*";

namespace {

const QColor Background(0xDA, 0xDD, 0x66);

// "Description|*.a;*.b|..." as a Qt file dialog filter.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Example: "Bitmap files (*.bmp)|*.bmp" gives "Bitmap files (*.bmp)". Parts are read two at a
    // time, a trailing unpaired part is skipped, and entries are joined by ";;".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const int paren = name.indexOf('(');
        if (paren > 0) name = name.left(paren).trimmed();
        out << name + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return out.join(";;");
}

std::optional<std::string> AskForFile(QWidget* owner, const QString& filter) {
    // A cancelled QFileDialog returns an empty string, which becomes nullopt.
    const QString file = QFileDialog::getOpenFileName(owner, QString(), QString(), QtFilter(filter));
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

// Convert between std::string and QString through Qt's UTF-8 conversions.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& q) {
    return q.toStdString();
}

} // namespace

frmSettings::frmSettings(ReportSession& s, MainWindowInputs& main, QSettings& store, QWidget* parent)
    : QDialog(parent), s_(s), main_(main), store_(store) {
    // The default prompt; the public member can be replaced after construction.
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
    fraBorder->setGeometry(TwipRect(240, 135, 3735, 3030));
    picBorder = new QLabel(fraBorder);
    picBorder->setGeometry(TwipRect(630, 210, 2115, 2115));
    picBorder->setScaledContents(true);
    txtPicture = Box(fraBorder, TwipRect(105, 2415, 3480, 295));
    txtPicture->setReadOnly(true);
    chkPrint = new QCheckBox("Print?", fraBorder);
    chkPrint->setGeometry(TwipRect(105, 2625, 1245, 375));
    chkPrint->setToolTip("Select Checkbox to print border");
    cmdChangeBorder = new QPushButton("&Change", fraBorder);
    cmdChangeBorder->setGeometry(TwipRect(2205, 2730, 1410, 255));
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
    // Each number box is capped at ten characters and watched by eventFilter.
    for (QLineEdit* e : {txtLMargin, txtTMargin, txtFooterTop}) {
        e->setMaxLength(10);
        e->installEventFilter(this);
    }
    lblMarginsNote = Caption(this, "Note: All margins are in inches", TwipRect(4110, 2250, 1455, 960));
    lblMarginsNote->setWordWrap(true);

    fraFooter = new QGroupBox(" Ownership/ Footer Details ", this);
    fraFooter->setGeometry(TwipRect(240, 3300, 5310, 2085));
    Caption(fraFooter, "Owner", TwipRect(120, 210, 735, 255));
    Caption(fraFooter, "Address", TwipRect(105, 525, 735, 255));
    Caption(fraFooter, "Phones", TwipRect(105, 840, 735, 255));
    txtName = Box(fraFooter, TwipRect(945, 210, 4215, 330), "Name of the owner");
    txtAddr = Box(fraFooter, TwipRect(945, 525, 4215, 330), "Address of the owner");
    txtPhones = Box(fraFooter, TwipRect(945, 840, 4215, 330), "Other details of the owner");

    fraRahuKetu = new QGroupBox(" Rahu/ Ketu", this);
    fraRahuKetu->setGeometry(TwipRect(360, 4605, 1785, 630));
    cmbRahuKetu = new QComboBox(fraRahuKetu);
    cmbRahuKetu->setGeometry(TwipRect(120, 240, 1260, 315));

    cmdOK = new QPushButton("&OK", this);
    cmdOK->setGeometry(TwipRect(2760, 4845, 1095, 375));
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setGeometry(TwipRect(4080, 4845, 1095, 375));
    // With auto-default off, Enter in a box does not click OK or Cancel.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // Tab follows the array: eleven setTabOrder calls link the twelve widgets, with the read-only
    // path last.
    QWidget* order[] = {chkPrint, cmdChangeBorder, txtLMargin, txtTMargin, txtFooterTop, cmbRahuKetu,
                        txtName,  txtAddr,         txtPhones,  cmdOK,      cmdCancel,    txtPicture};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard([this] { cmdCancel_Click(); }); });
    connect(cmdChangeBorder, &QPushButton::clicked, this,
            [this] { Guard([this] { cmdChangeBorder_Click(); }); });

    // Runs after every control exists, since it writes into them.
    Form_Load();
}

frmSettings::~frmSettings() = default;

void frmSettings::Guard(const std::function<void()>& handler) {
    RunHandler(s_, handler);
}

void frmSettings::Form_Load() {
    const auto& ps = s_.Settings;
    cmbRahuKetu->clear();
    cmbRahuKetu->addItems({"True", "Mean"});
    // Index 0 is True and 1 is Mean; cmdOK_Click compares the text with "True".
    cmbRahuKetu->setCurrentIndex(s_.TrueRahu ? 0 : 1);
    // Margins are kept in twips and shown in inches, so 720 twips shows as 0.5. The footer top is
    // already in inches.
    txtLMargin->setText(Q(InchesText(ps.LeftMargin / 1440.0)));
    txtTMargin->setText(Q(InchesText(ps.TopMargin / 1440.0)));
    chkPrint->setChecked(ps.BorderOn);
    txtPicture->setText(Q(ps.BorderFile));
    txtName->setText(Q(ps.FooterLines(1)));
    txtAddr->setText(Q(ps.FooterLines(2)));
    txtPhones->setText(Q(ps.FooterLines(3)));
    txtFooterTop->setText(Q(InchesText(ps.FooterTop)));
}

void frmSettings::txtLMargin_LostFocus() {
    const double v = LeadingNumber(S(txtLMargin->text()));
    // Only 0 to 2 inches, bounds included, is kept. Otherwise, for example "2.5", the box goes
    // back to the margin in force, and no message is shown.
    if (v < 0 || v > 2) txtLMargin->setText(Q(InchesText(s_.Settings.LeftMargin / 1440.0)));
}

void frmSettings::txtTMargin_LostFocus() {
    const double v = LeadingNumber(S(txtTMargin->text()));
    if (v < 0 || v > 2) txtTMargin->setText(Q(InchesText(s_.Settings.TopMargin / 1440.0)));
}

void frmSettings::txtFooterTop_LostFocus() {
    const double v = LeadingNumber(S(txtFooterTop->text()));
    // Outside 10 to 11.5 inches the box gets the fixed 10.21, not the footer top in force.
    if (v < 10 || v > 11.5) txtFooterTop->setText(Q(InchesText(10.21)));
}

void frmSettings::cmdOK_Click() {
    // A box changed without leaving it is checked here too.
    txtLMargin_LostFocus();
    txtTMargin_LostFocus();
    txtFooterTop_LostFocus();

    // The session is updated before the save. If SavePrintSettings throws, these fields stay
    // changed while the margins keep their old twips and the dialog stays open.
    auto& ps = s_.Settings;
    ps.BorderOn = chkPrint->isChecked();
    ps.BorderFile = S(txtPicture->text());
    ps.FooterLines(1) = S(txtName->text());
    ps.FooterLines(2) = S(txtAddr->text());
    ps.FooterLines(3) = S(txtPhones->text());
    ps.FooterTop = LeadingNumber(S(txtFooterTop->text()));
    s_.TrueRahu = cmbRahuKetu->currentText() == "True";

    // Margins and footer top are saved as the boxes' texts; the other keys repeat the values just
    // set in the session.
    StoredSettings v;
    v.LeftMargin = S(txtLMargin->text());
    v.TopMargin = S(txtTMargin->text());
    v.TrueRahu = s_.TrueRahu;
    v.Border = ps.BorderOn;
    v.BorderFile = ps.BorderFile;
    v.OwnerName = ps.FooterLines(1);
    v.OwnerAddress = ps.FooterLines(2);
    v.OwnerPhones = ps.FooterLines(3);
    v.FooterTop = S(txtFooterTop->text());
    SavePrintSettings(store_, v);

    // The margins reach the session only after the save returns, converted from the same texts.
    ps.LeftMargin = InchesToTwips(v.LeftMargin);
    ps.TopMargin = InchesToTwips(v.TopMargin);
    accept();
}

void frmSettings::cmdCancel_Click() {
    reject();
}

void frmSettings::cmdChangeBorder_Click() {
    // On cancel nothing changes. On a load failure the message is shown, and the preview and path
    // keep their values.
    const auto file = OpenFileDialog(this, BorderFilter);
    if (!file) return;
    std::shared_ptr<QtPicture> picture;
    try {
        picture = LoadPicture(*file);
    } catch (const std::exception& e) {
        if (s_.Prompt) s_.Prompt->Show(e.what(), Prompter::Buttons::Ok, "Zorvath");
        return;
    }
    // Painted onto a white pixmap of the label's size; the painter closes at the end of the inner
    // scope, before the pixmap is set.
    QPixmap pixmap(picBorder->size());
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        picture->Paint(painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    picBorder->setPixmap(pixmap);
    // The path changes only after the picture has loaded.
    txtPicture->setText(Q(*file));
}

void frmSettings::Form_Unload() {
    // Copies "True" or "Mean" to the main window inputs whether the dialog was accepted or not.
    main_.RahuKetu = S(cmbRahuKetu->currentText());
}

void frmSettings::done(int result) {
    // Accept and reject both end in done; the flag keeps Form_Unload to one run.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    QDialog::done(result);
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Checked at once, inside the focus-out, through Guard; the event is then passed on
        // unconsumed.
        if (watched == txtLMargin) Guard([this] { txtLMargin_LostFocus(); });
        if (watched == txtTMargin) Guard([this] { txtTMargin_LostFocus(); });
        if (watched == txtFooterTop) Guard([this] { txtFooterTop_LostFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tormuna
