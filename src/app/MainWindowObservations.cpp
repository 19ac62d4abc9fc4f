// The observations item of the text panel.
#include "app/MainWindow.h"

#include "output/Dictionary.h"
#include "platform/hindi/HindiWidgets.h"
#include "rules/ChartObservations.h"
#include "rules/Judgements.h"
#include "rules/ZorvathRules.h"

#include <QPlainTextEdit>

namespace tormuna {

namespace {

// Drops every carriage return, so CRLF line ends become plain line feeds for the panel; empty text
// stays empty.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

} // namespace

void MainWindow::ShowChartObservations() {
    if (!ComputeNativeChart()) return;
    AppendChartObservations(BirthPlacement(s_));
    // The panel shows the whole of observations_, not only the lines appended just now.
    SetStoredText(txtPanel, WithoutCarriageReturns(observations_));
}

void MainWindow::AppendObservations(const std::vector<std::string>& sentences) {
    // ObservationNo goes up by one for each sentence, so the numbering runs on through every
    // group.
    for (const auto& sentence : sentences)
        observations_ += ObservationLine(ObservationNo++, sentence);
}

void MainWindow::AppendChartObservations(const ChartPlacement& birth) {
    // Only the first three groups take this dictionary lookup; the last two build their sentences
    // from the placement alone.
    const ObservationNames name = [this](const std::string& key) { return DictText(s_, key); };
    AppendObservations(ChartObservationSentences(birth, name));
    AppendObservations(ManglikObservations(birth, name));
    AppendObservations(MangalBadObservations(birth, name));
    AppendObservations(RinObservations(birth));
    AppendObservations(KalsarpObservations(birth));
}

} // namespace tormuna
