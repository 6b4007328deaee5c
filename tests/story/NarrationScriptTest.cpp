// The narration script: every text, voice and wait of the 36 lines, and what the pages
// show and speak from it.
#include "story/NarrationScript.h"
#include "PageRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace storytest;

// One narrated line as the tests expect it. Page and line both count from 1.
struct ExpectedLine {
    int page;
    int line;
    // The sound's name without its .ogg ending, the form in which the trace is asked for its
    // times.
    const char* voice;
    double wait;
    const char* text;
};

// The script as the book tells it, held apart from the program's own table.
// clang-format off
const ExpectedLine kExpected[] = {
    {1, 1, "sfx/vid01a", 5, "Nabi Adam adalah manusia pertama yang diciptakan oleh Allah SWT."},
    {1, 2, "sfx/vid01b", 6, "Ia diciptakan dari segumpal tanah liat, yang kemudian ditiupkan ruh ke dalamnya."},
    {1, 3, "sfx/vid01c", 7, "Setelah itu, Allah memerintahkan kepada para Malaikat dan Jin untuk bersujud kepada Nabi Adam."},
    {1, 4, "sfx/vid01d", 6, "Di antara semua ciptaan Allah, hanya Iblis lah yang menolak untuk bersujud kepada Nabi Adam."},
    {2, 1, "sfx/vid02a", 6, "Allah SWT kemudian menciptakan Hawa sebagai pasangan hidup Nabi Adam."},
    {2, 2, "sfx/vid02b", 7, "Hawa diciptakan dari tulang rusuk Nabi Adam. Mereka berdua sangat taat kepada Allah SWT."},
    {2, 3, "sfx/vid02c", 6, "Sementara itu, Iblis telah diusir dari surga dan dijadikan mahluk yang sesat."},
    {2, 4, "sfx/vid02d", 6, "Iblis pun berjanji akan menghasut dan menyesatkan anak cucu Nabi adam."},
    {3, 1, "sfx/vid03a", 5, "Nabi Adam dan Hawa bebas menikmati apa saja di dalam surga."},
    {3, 2, "sfx/vid03b", 6, "Larangan Allah SWT hanya satu yaitu : tidak boleh mendekati pohon Khuldi."},
    {3, 3, "sfx/vid03c", 6, "Dengan tipu daya dan bujukan manis, Iblis mulai menyesatkan Nabi Adam dan Hawa."},
    {3, 4, "sfx/vid03d", 5, "Iblis membujuk mereka untuk memetik buah Khuldi yang terlarang itu."},
    {4, 1, "sfx/vid04a", 5, "Nabi adam dan Hawa telah melanggar larangan Allah SWT."},
    {4, 2, "sfx/vid04b", 6, "Kemudian mereka bertaubat dan memohon ampun atas segala dosa yang telah diperbuat."},
    {4, 3, "sfx/vid04c", 6, "Allah SWT kemudian memerintahkan agar Nabi Adam dan Hawa turun ke bumi."},
    {4, 4, "sfx/vid04d", 6, "Nabi Adam diturunkan di Hindustan, terpisah dari Hawa yang diturunkan di Jeddah."},
    {5, 1, "sfx/vid05a", 4, "Hawa yang diturunkan di Jeddah, merasa sangat kesepian."},
    {5, 2, "sfx/vid05b", 5, "Ia terus berjalan tanpa merasa lelah untuk mencari Nabi Adam."},
    {5, 3, "sfx/vid05c", 6, "Nabi Adam pun melakukan hal yang sama, ia terus berjalan untuk mencari Hawa."},
    {5, 4, "sfx/vid05d", 5, "Mereka berdua berdoa kepada Allah agar mereka dipertemukan kembali."},
    {6, 1, "sfx/vid06a", 5, "Bertahun-tahun lamanya Nabi Adam dan Hawa saling mencari."},
    {6, 2, "sfx/vid06b", 6, "Akhirnya, Allah SWT berkenan mempertemukan keduanya di Muzdalifah."},
    {6, 3, "sfx/vid06c", 5, "Dalam riwayat lain menyebutkan mereka dipertemukan di Padang Arafah."},
    {6, 4, "sfx/vid06d", 5, "Nabi Adam dan Hawa sangat bersyukur bisa bertemu kembali."},
    {7, 1, "sfx/vid07a", 4, "Nabi Adam dan Hawa membangun kehidupan baru di Bumi."},
    {7, 2, "sfx/vid07b", 5, "Mereka berternak sesuai dengan petunjuk yang diberikan oleh Allah SWT."},
    {7, 3, "sfx/vid07c", 5, "Tak henti-hentinya bereka berdoa agar selalu di lindungi oleh Allah SWT,"},
    {7, 4, "sfx/vid07d", 4, "serta diampuni segala dosa yang telah diperbuat."},
    {8, 1, "sfx/vid08a", 6, "Dalam kehidupan berkeluarga, Nabi Adam dan Hawa dikaruniai 40 anak."},
    {8, 2, "sfx/vid08b", 5.1, "Setiap kali Hawa melahirkan, senantiasa kembar laki-laki dan perempuan."},
    {8, 3, "sfx/vid08c", 3.9, "Allah memberikan perintah, untuk menikahkan anak-anak mereka."},
    {8, 4, "sfx/vid08d", 5, "Namun dengan syarat, tidak boleh menikahkan sesama saudara kembar."},
    {9, 1, "sfx/vid09a", 3, "Anak dan cucu Nabi adam terus bertambah."},
    {9, 2, "sfx/vid09b", 5, "Masing-masing dari mereka yang telah menikah, pergi untuk membangun keluarga sendiri."},
    {9, 3, "sfx/vid09c", 5, "Hingga akhirnya, mereka tersebar ke seluruh dunia."},
    {9, 4, "sfx/vid09d", 4, "Terbagi-bagi menjadi beraneka suku dan negara."},};
// clang-format on

TEST(NarrationScript, HoldsEveryLineWithItsVoiceAndWait) {
    const auto script = story::narrationScript();
    // Must stop the test on a mismatch, since the loop uses one index for both tables. That also
    // makes order part of the check: the script has to run page by page, and line by line within a
    // page.
    ASSERT_EQ(script.size(), std::size(kExpected));
    for (std::size_t i = 0; i < script.size(); ++i) {
        const ExpectedLine& e = kExpected[i];
        // Adds the page and line to any failure in this pass, as the bare index would be hard to
        // place in the book.
        SCOPED_TRACE("page " + std::to_string(e.page) + " line " + std::to_string(e.line));
        EXPECT_EQ(script[i].page, e.page);
        EXPECT_EQ(script[i].line, e.line);
        EXPECT_EQ(script[i].voice, e.voice);
        // Compared exactly, so a change to spelling or punctuation in the script has to be made in
        // the expected table too.
        EXPECT_EQ(script[i].text, e.text);
        // The small tolerance absorbs rounding of waits such as 5.1 and 3.9, which have no exact
        // binary form.
        EXPECT_NEAR(script[i].waitAfter, e.wait, 1e-6);
    }
}

TEST(NarrationScript, GivesEachPageItsFourLinesAndNothingOutsideTheBook) {
    for (int page = 1; page <= 9; ++page) {
        const auto lines = story::narrationOf(page);
        // A fatal check, because the lines are indexed 0 to 3 right below.
        ASSERT_EQ(lines.size(), 4u);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(lines[static_cast<std::size_t>(n)].page, page);
            EXPECT_EQ(lines[static_cast<std::size_t>(n)].line, n + 1);
        }
    }
    // Pages 0 and 10 lie just outside the book on either side. They must give an empty result, not
    // a neighbouring page's lines.
    EXPECT_TRUE(story::narrationOf(0).empty());
    EXPECT_TRUE(story::narrationOf(10).empty());
}

// The page shows its four texts top to bottom, black, and speaks each voice once.
class PageNarration : public ::testing::TestWithParam<int> {};

TEST_P(PageNarration, ShowsTheTextsAndSpeaksTheVoices) {
    const int page = GetParam();
    const auto trace = runPage(page, kBySelf, "dump\nwait 27\n");
    ASSERT_EQ(trace.status, 0);
    const auto dump = trace.dumps().at(0);
    const auto lines = dump.lines();
    ASSERT_EQ(lines.size(), 4u);
    // Goes through the whole table and skips other pages, so the row order does not matter here.
    // The line number alone picks the label.
    for (const ExpectedLine& e : kExpected) {
        if (e.page != page) {
            continue;
        }
        const auto& label = lines[static_cast<std::size_t>(e.line - 1)];
        EXPECT_EQ(label.text(), e.text);
        EXPECT_EQ(label.color(), (eng::Color3B{0, 0, 0}));
        // Exactly one play: none means the line was skipped, two that the narration ran twice.
        EXPECT_EQ(trace.effectTimes(e.voice).size(), 1u) << e.voice;
    }
}

// Only these two pages are played. The other pages' rows are checked against the script alone, so
// a page added here needs a schedule shorter than the 27 s wait.
INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, PageNarration, ::testing::Values(1, 2));

} // namespace
