#include "platform/widgets/ErrorBoundary.h"

#include "RecordingPrompter.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace tormuna;

TEST(ErrorBoundaryTest, AnErrorIsShownAndTheNextHandlerRuns) {
    Services s;
    RecordingPrompter prompt;
    s.Prompt = &prompt;
    bool ranOn = false;
    RunHandler(s, [] { throw Error("The places file is not open."); });
    RunHandler(s, [&] { ranOn = true; });
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(prompt.Messages, std::vector<std::string>{"The places file is not open."});
    EXPECT_EQ(prompt.Titles, std::vector<std::string>{"Zorvath"});
}

TEST(ErrorBoundaryTest, WithoutAPrompterNothingIsShownAndQuestionsGetTheCautiousAnswer) {
    Services s;
    EXPECT_NO_THROW(RunHandler(s, [] { throw Error("lost"); }));
    const std::pair<Prompter::Buttons, Prompter::Answer> cases[] = {
        {Prompter::Buttons::Ok, Prompter::Answer::Ok},
        {Prompter::Buttons::OkCancel, Prompter::Answer::Cancel},
        {Prompter::Buttons::YesNo, Prompter::Answer::No},
        {Prompter::Buttons::YesNoCancel, Prompter::Answer::Cancel},
    };
    for (auto [buttons, answer] : cases)
        EXPECT_EQ(Ask(s, "Save Changes?", buttons), answer);
}

TEST(ErrorBoundaryTest, AnIconGoesWithTheMessage) {
    Services s;
    RecordingPrompter prompt;
    s.Prompt = &prompt;
    prompt.Answers = {Prompter::Answer::No};
    EXPECT_EQ(Ask(s, "Search failed!", Prompter::Buttons::YesNo, Prompter::Icon::Exclamation),
              Prompter::Answer::No);
    Tell(s, "Data has Saved.");
    EXPECT_EQ(prompt.Icons, (std::vector<Prompter::Icon>{Prompter::Icon::Exclamation, Prompter::Icon::None}));
}
