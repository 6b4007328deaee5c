// The five buttons of a page and the back key: page turning, the busy-button rule, the
// text panel's slide and the switches that carry over to the next page.
#include "PageRun.h"
#include "story/StoryPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storytest;

constexpr eng::Vec2 kHome{50, 718};
// The same spot leads to different places: the menu from page 1, one page back from page 2.
constexpr eng::Vec2 kPrev{60, 50};
constexpr eng::Vec2 kNext{964, 50};
constexpr eng::Vec2 kVoice{870, 590};
// Holds while the text shows. Once the panel has slid away the toggle sits 120 points higher, so
// later taps spell out {970, 710}.
constexpr eng::Vec2 kText{970, 590};
constexpr const char* kPanel = "gfx/PanelStory.png";

// std::to_string writes a float with six decimals, so kHome becomes "tap 50.000000 718.000000".
std::string tapAt(eng::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// The small tolerance absorbs float rounding after a slide. Both axes are EXPECTs, so a wrong x
// does not hide a wrong y.
void expectAt(const DumpNode& node, eng::Vec2 p) {
    EXPECT_NEAR(node.pos().x, p.x, 0.01);
    EXPECT_NEAR(node.pos().y, p.y, 0.01);
}

// One way off a page. The command is a plain script line, which lets a key press share the table
// with the button taps.
struct Leaving {
    const char* name;
    int page;
    std::string command;
    const char* to;
    const char* transition;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Leaving& c, std::ostream* os) {
    *os << c.name;
}

class PageLeaving : public ::testing::TestWithParam<Leaving> {};

TEST_P(PageLeaving, GoesWhereTheButtonLeadsAfterItsPress) {
    const Leaving& c = GetParam();
    // The press at 1 s leaves at 1.5 s and the transition lasts 1 s, so a run to 3 s reaches
    // beyond its end at 2.5 s.
    const auto trace = runPage(c.page, kBySelf, timeline({{1, c.command}}, 3));
    ASSERT_EQ(trace.status, 0);
    const auto replaces = trace.replaces();
    // An ASSERT, because the lines below index replaces[0].
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), c.to);
    EXPECT_EQ(replaces[0]->json["transition"].asString(), c.transition);
    EXPECT_DOUBLE_EQ(replaces[0]->json["duration"].asNumber(), 1.0);
    // The press animation runs first (0.5 s), then the page stops its sound.
    EXPECT_TRUE(near(replaces[0]->t, 1.5)) << replaces[0]->t;
    // Holds for the back key row too: the key clicks once, like a button.
    EXPECT_EQ(trace.effectTimes("sfx/touch").size(), 1u);
    bool musicStopped = false;
    // Other music events may come before or after; one stop at the moment of leaving is enough.
    for (const Event* e : trace.of("music")) {
        musicStopped |= e->json["op"].asString() == "stop" && near(e->t, 1.5);
    }
    EXPECT_TRUE(musicStopped);
    const auto running = trace.of("running");
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.back()->json["scene"].asString(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    PagesOneAndTwo, PageLeaving,
    ::testing::Values(
        Leaving{"Page1Home", 1, tapAt(kHome), "SceneMenu", "fade"},
        Leaving{"Page1PrevToMenu", 1, tapAt(kPrev), "SceneMenu", "fade"},
        Leaving{"Page1Next", 1, tapAt(kNext), "SceneRead02", "page-turn-forward"},
        Leaving{"Page2PrevTurnsBack", 2, tapAt(kPrev), "SceneRead01", "page-turn-backward"},
        Leaving{"Page2NextToPage3", 2, tapAt(kNext), "SceneRead03", "page-turn-forward"},
        Leaving{"Page2BackKey", 2, "key back", "SceneMenu", "fade"}),
    [](const auto& p) { return std::string(p.param.name); });

// The last page on the template, without pictures or objects of its own.
class LastPage : public StoryPage {
public:
    // Page number 9 makes the template treat this page as the last one, so its next button and its
    // automatic end both lead to SceneTamat.
    LastPage() : StoryPage(9) {}

protected:
    void buildPage() override {}
};

// The steps stay empty for the automatic end, where the page has to leave without input. The time
// in leavesAt is both the expected moment and the base for the length of the run.
struct StoryEnd {
    const char* name;
    Reading reading;
    std::vector<std::pair<double, std::string>> steps;
    double leavesAt;
};

void PrintTo(const StoryEnd& c, std::ostream* os) {
    *os << c.name;
}

class LastPageLeaving : public ::testing::TestWithParam<StoryEnd> {};

TEST_P(LastPageLeaving, LeadsToTheStoryEndThroughAFade) {
    const StoryEnd& c = GetParam();
    // The run stops half a second after the expected change: at 2.0 s for the button, at 18 s for
    // the automatic end. A change later than that would not be recorded and would fail the count
    // below.
    const auto trace = runScene([] { return Screen::makeScene<LastPage>(); }, c.reading,
                                timeline(c.steps, c.leavesAt + 0.5));
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneTamat");
    EXPECT_EQ(replaces[0]->json["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]->json["duration"].asNumber(), 1.0);
    EXPECT_TRUE(near(replaces[0]->t, c.leavesAt)) << replaces[0]->t;
}

INSTANTIATE_TEST_SUITE_P(
    NextButtonAndAutomaticEnd, LastPageLeaving,
    ::testing::Values(StoryEnd{"NextButton", kBySelf, {{1, tapAt(kNext)}}, 1.5},
                      StoryEnd{"AutomaticEnd", kAutomatic, {}, 17.5}),
    [](const auto& p) { return std::string(p.param.name); });

// The press at 1 s keeps the page busy until 1.5 s. The tap at 1.2 s and the back key at 1.3 s
// both fall inside, so neither may add a click or a second scene change.
TEST(PageButtons, ASecondPressDuringThePressAnimationIsIgnored) {
    const auto trace = runPage(
        1, kBySelf, timeline({{1, tapAt(kNext)}, {1.2, tapAt(kNext)}, {1.3, "key back"}}, 3));
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneRead02");
    EXPECT_EQ(trace.effectTimes("sfx/touch").size(), 1u);
}

// The lock spans different buttons, too. Previous at 1.2 s and home at 1.3 s must neither redirect
// the page nor delay it: it still leaves 0.5 s after the first press.
TEST(PageButtons, TheFirstPageTurningPressWins) {
    const auto trace = runPage(
        2, kBySelf, timeline({{1, tapAt(kNext)}, {1.2, tapAt(kPrev)}, {1.3, tapAt(kHome)}}, 3));
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneRead03");
    EXPECT_TRUE(near(replaces[0]->t, 1.5));
}

// The press ends at 24.2 + 0.5 = 24.7 s, so the schedule's end at 24.5 s falls inside it. If that
// end also changed the scene there would be two replaces, the first of them to the next page.
TEST(PageButtons, AnAutomaticEndInsideAPressLeavesOnceForTheButton) {
    // Page 1 ends its schedule at 24.5 s; home was pressed at 24.2 s.
    const auto trace = runPage(1, kAutomatic, timeline({{24.2, tapAt(kHome)}}, 26));
    const auto replaces = trace.replaces();
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]->json["to"].asString(), "SceneMenu");
    EXPECT_TRUE(near(replaces[0]->t, 24.7));
}

// The slide takes from 1 s to 2 s. At 1.5 s the toggle is half way between 590 and 710, hence the
// second tap at y 650. The third tap comes after the slide and has to aim at 710.
TEST(TextToggle, SlidesThePanelAwayIgnoresASecondPressAndThenMovesNothing) {
    const auto trace = runPage(1, kBySelf,
                               timeline({{1, tapAt(kText)},
                                         {1.5, "dump"},
                                         {1.5, tapAt({970, 650})},
                                         {2.1, "dump"},
                                         {2.5, tapAt({970, 710})},
                                         {3.6, "dump"}}));
    ASSERT_EQ(trace.status, 0);
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 3u);

    // Half way up.
    const auto panelMid = dumps[0].sprite(kPanel);
    ASSERT_TRUE(panelMid);
    // Strictly between the two resting heights, 704 and 833, which proves movement without tying
    // the test to an exact point of the slide.
    EXPECT_GT(panelMid->pos().y, 704);
    EXPECT_LT(panelMid->pos().y, 833);
    EXPECT_GT(dumps[0].toggles().at(1).pos().y, 590);

    // All up by 129 points (the toggles by 120); the ignored press still flipped the
    // toggle's picture.
    const auto& up = dumps[1];
    expectAt(*up.sprite(kPanel), {558, 833});
    // Each line moves with the panel by 129 points; the first goes from 747 to 876. The lines stay
    // 26 points apart.
    const float lineYs[] = {876, 850, 824, 798};
    for (std::size_t i = 0; i < 4; ++i) {
        expectAt(up.lines().at(i), {558, lineYs[i]});
    }
    expectAt(up.toggles().at(0), {870, 710});
    expectAt(up.toggles().at(1), {970, 710});
    // The picture went from 1 to 0 with the first press and back to 1 with the ignored one, so for
    // now it disagrees with the hidden panel.
    EXPECT_EQ(up.toggles().at(1).state(), 1);

    // The next press flips it back and moves nothing.
    const auto& after = dumps[2];
    expectAt(*after.sprite(kPanel), {558, 833});
    expectAt(after.toggles().at(1), {970, 710});
    // Picture and panel agree again: 0 stands for hidden text.
    EXPECT_EQ(after.toggles().at(1).state(), 0);

    // The ignored press made no sound.
    const auto clicks = trace.effectTimes("sfx/touch");
    // Three presses but two clicks, at 1 s and 2.5 s; the one at 1.5 s is missing.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(near(clicks[0], 1));
    EXPECT_TRUE(near(clicks[1], 2.5));
}

// The reverse slide. With the text hidden from the start, the toggle has to be tapped at its
// raised place, y 710.
TEST(TextToggle, ShowsThePanelAgain) {
    Reading hidden = kBySelf;
    hidden.showNaration = false;
    const auto trace =
        runPage(2, hidden, timeline({{0.1, "dump"}, {1, tapAt({970, 710})}, {2.1, "dump"}}));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // At 0.1 s, before any tap, the panel is already up: a page that opens with hidden text shows
    // no slide.
    expectAt(*dumps[0].sprite(kPanel), {558, 833});
    EXPECT_EQ(dumps[0].toggles().at(1).state(), 0);
    // The same distances downwards: 833 - 129 = 704 for the panel, 876 - 129 = 747 for the first
    // line, 710 - 120 = 590 for the toggles.
    expectAt(*dumps[1].sprite(kPanel), {558, 704});
    expectAt(dumps[1].lines().at(0), {558, 747});
    expectAt(dumps[1].toggles().at(0), {870, 590});
    EXPECT_EQ(dumps[1].toggles().at(1).state(), 1);
}

// The order matters. The slide from 1 s ends at 2 s, so the voice toggle is tapped at its raised
// place at 2.5 s. Next at 3 s leaves at 3.5 s, and after the 1 s transition the dump at 5 s shows
// page 2.
TEST(PageButtons, HiddenTextAndSilenceCarryOverToTheNextPage) {
    const auto trace = runPage(
        1, kBySelf,
        timeline({{1, tapAt(kText)}, {2.5, tapAt({870, 710})}, {3, tapAt(kNext)}, {5, "dump"}}, 8));
    const auto dumps = trace.dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const auto& page2 = dumps[0];
    // Makes sure that the dump shows page 2. Page 1 with its text hidden could meet the position
    // checks below as well.
    ASSERT_TRUE(
        page2.label("Allah SWT kemudian menciptakan Hawa sebagai pasangan hidup Nabi Adam."));
    expectAt(*page2.sprite(kPanel), {558, 833});
    expectAt(page2.toggles().at(1), {970, 710});
    EXPECT_EQ(page2.toggles().at(1).state(), 0);
    // The two toggles count in opposite senses: 1 on the voice toggle means silence, while 0 on
    // the text toggle means hidden text.
    EXPECT_EQ(page2.toggles().at(0).state(), 1);
    // Page 2 normally starts this narration as it opens; the run to 8 s gives it time to show up
    // if the silence were lost.
    EXPECT_TRUE(trace.effectTimes("sfx/vid02a").empty());
}

} // namespace
