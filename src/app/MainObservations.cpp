// The observations item of the text panel.
#include "app/ChartObservations.h"
#include "app/frmZorvath.h"

#include "output/ChartDrawer.h"
#include "output/Dictionary.h"
#include "platform/hindi/HindiWidgets.h"
#include "platform/surface/PainterSurface.h"

#include <QPlainTextEdit>

namespace tormuna {

namespace {

std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

} // namespace

void frmZorvath::ShowChartObservations() {
    // A small canvas that is never shown: the rules read what drawing records.
    if (!hiddenChart_) hiddenChart_ = std::make_shared<ImageSurface>(1000, 1000, 96);
    if (!ChartWindowPrelude(*hiddenChart_)) return;
    DrawChart(s_, *hiddenChart_, 1, DictText(s_, "_LAGNAKUNDLI"), true, 1);
    AppendChartObservations();
    SetStoredText(txtPanel, WithoutCarriageReturns(observations_));
}

void frmZorvath::AppendObservations(const std::vector<std::string>& sentences) {
    for (const auto& sentence : sentences)
        observations_ += ObservationLine(ObservationNo++, sentence);
}

void frmZorvath::AppendChartObservations() {
    const ObservationNames name = [this](const std::string& key) { return DictText(s_, key); };
    AppendObservations(ChartObservationSentences(s_.Zorvath, name));
    // The Manglik table reads these keys; they must not depend on an engine run.
    static const char* const signs[12] = {"_Mesh", "_Vrisha",    "_Mithun", "_Kark",  "_Simha", "_Kanya",
                                          "_Tula", "_Vrischika", "_Dhanu",  "_Makar", "_Kumbh", "_Meen"};
    for (int i = 1; i <= 12; ++i)
        s_.Tables.SignKeys(i) = signs[i - 1];
    AppendObservations(ManglikObservations(s_.Zorvath, name));
    AppendObservations(MangalBadObservations(s_.Zorvath, name));
    AppendObservations(RinObservations(s_.Zorvath));
    AppendObservations(KalsarpObservations(s_.Zorvath));
}

} // namespace tormuna
