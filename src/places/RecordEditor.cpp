/*
 * Builds the controls both record editors share from a Layout given in twips, and wires every
 * signal through Handle so that a failing handler is reported to the messages. A derived
 * constructor adds its coordinate rows with AddCoordinateRow, then calls Finish. Add goes through
 * AskToSave, which asks only when IsRecordChanged says the record changed and saves with
 * SaveRecord on Yes.
 */
#include "places/RecordEditor.h"

#include "platform/db/TableRecordset.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tormuna {

namespace {

constexpr Int16 KeyEnter = 13;
const QColor WindowColour(218, 221, 102);

QRect Twips(const QRect& r) {
    return TwipRect(r.x(), r.y(), r.width(), r.height());
}

} // namespace

RecordEditor::RecordEditor(PlacesContext s, QWidget* owner, const Layout& layout, const QColor& boxText)
    : QDialog(owner), s_(s), boxText_(boxText) {
    setWindowTitle(layout.Title);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipSize(layout.Size.width(), layout.Size.height()));
    SetBackground(this, WindowColour);

    // Every text box gets the editor paint. boxText_ is already set by the initializer list when
    // this lambda runs.
    auto box = [this](int maxLength, const QRect& where) {
        TextBox* b = MakeTextBox(this, maxLength, Twips(where));
        PaintEditorBox(b, boxText_);
        return b;
    };
    shpRecord = new QFrame(this);
    shpRecord->setFrameShape(QFrame::Box);
    shpRecord->setGeometry(Twips(layout.Frame));
    lblName = MakeLabel(this, layout.NameCaption, Twips(layout.NameLabel));
    txtCity = box(30, layout.NameBox);
    cmdAdd = MakeButton(this, "&Add", Twips(layout.Add));
    cmdDelete = MakeButton(this, "&Delete", Twips(layout.Delete));
    cmdFind = MakeButton(this, "&Find", Twips(layout.Find));
    txtSearch = box(15, layout.Search);
    // Top, Previous, Next, Bottom from left to right; wider and further apart
    // than at design, so that "Previous" keeps a margin inside its button.
    const Int16 order[] = {1, 3, 2, 4};
    const char* captions[] = {"&Top", "&Previous", "&Next", "&Bottom"};
    // Captions and move indexes pair up by position: Top is move 1, Previous 3, Next 2, Bottom 4.
    // With a MovesLeft of 945 the buttons start at 945, 1845, 2745 and 3645 twips. Each is 855
    // wide, leaving 45 twips between them.
    for (int i = 0; i < 4; ++i)
        cmdMove(order[i]) =
            MakeButton(this, captions[i], TwipRect(layout.MovesLeft + 900 * i, layout.MovesTop, 855, 375));

    auto select = [this] { takefullfocus(); };
    WatchBox(txtCity, select, [this] { Handle([this] { txtCity_KeyPress(KeyEnter); }); });
    WatchBox(txtSearch, select, [this] { Handle([this] { txtSearch_KeyPress(KeyEnter); }); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Handle([this] { cmdAdd_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Handle([this] { cmdDelete_Click(); }); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { Handle([this] { cmdFind_Click(); }); });
    // Each lambda keeps its own copy of i, so every button calls cmdMove_Click with its own index.
    for (Int16 i = 1; i <= 4; ++i)
        connect(cmdMove(i), &QPushButton::clicked, this,
                [this, i] { Handle([this, i] { cmdMove_Click(i); }); });
}

CoordinateBoxes* RecordEditor::AddCoordinateRow(const CoordinateRow& layout, QLabel*& labelOut) {
    labelOut = MakeLabel(this, layout.Caption, Twips(layout.Label));
    auto* row = new CoordinateBoxes(this, layout.Kind, layout.BoxLefts, layout.BoxTop, boxText_);
    // The previous row now hands Enter on to this row's first box. This row hands on to the search
    // box until another row follows it.
    if (!rows_.empty()) rows_.back()->SetNextFocus((*row)(0));
    row->SetNextFocus(txtSearch);
    rows_.push_back(row);
    return row;
}

void RecordEditor::Finish(const std::vector<QWidget*>& tabOrder, const std::function<void()>& load) {
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    if (!tabOrder.empty()) tabOrder.front()->setFocus();
    FitToControls(this);
    // The load runs last and under Handle, so its failure is reported rather than thrown out of
    // the constructor.
    Handle(load);
}

void RecordEditor::takefullfocus() {
    SelectActiveText(this);
}

SavePromptResult RecordEditor::AskToSave() {
    return SavePrompt(s_.Messages, IsRecordChanged(), [this] {
        // A save that throws passes out of AskToSave, so the caller stops before it moves or
        // clears the boxes.
        const SaveAttempt saving(Table().Db());
        SaveRecord();
    });
}

void RecordEditor::StartNewRecord() {
    txtCity->SetText("");
    for (CoordinateBoxes* row : rows_)
        row->Clear();
    txtCity->setFocus();
    addMode_ = true;
}

std::optional<std::int64_t> RecordEditor::Position() {
    TableRecordset& table = Table();
    // With no current row there is no mark, and ReturnTo then leaves the table where it is.
    if (!table.HasCurrentRow()) return std::nullopt;
    return table.Bookmark();
}

void RecordEditor::ReturnTo(const std::optional<std::int64_t>& mark) {
    if (mark) Table().Bookmark(*mark);
}

// ---- commands ----

void RecordEditor::cmdAdd_Click() {
    // Cancel keeps the shown record. No drops its changes and Yes saves them, and then the boxes
    // are emptied.
    if (AskToSave() == SavePromptResult::Cancelled) return;
    StartNewRecord();
}

void RecordEditor::txtCity_KeyPress(Int16 KeyAscii) {
    // With no coordinate rows, Enter in the name box does nothing.
    if (KeyAscii == KeyEnter && !rows_.empty()) (*rows_.front())(0)->setFocus();
}

void RecordEditor::txtSearch_KeyPress(Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    cmdFind_Click();
    // The focus goes back to the name box whatever the search found.
    txtCity->setFocus();
}

} // namespace tormuna
