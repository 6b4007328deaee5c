/*
 * Holds the narration of the whole story as one constant table and hands out views of it, either
 * complete or one page at a time. A page is found by its place in the table, not by reading the
 * `page` and `line` fields, so the rows must stay in page order with four to a page. The waits
 * chain the lines together: page 1 starts its lines at 0.5, 5.5, 11.5 and 18.5 s and ends at 24.5
 * s. The voices are names without extension.
 */
#include "story/NarrationScript.h"

#include <array>

namespace story {

namespace {

// clang-format off
constexpr std::array<NarrationLine, kStoryPages * kLinesPerPage> kScript{{
    {1, 1, "sfx/vid01a", "Nabi Adam adalah manusia pertama yang diciptakan oleh Allah SWT.", 5},
    {1, 2, "sfx/vid01b", "Ia diciptakan dari segumpal tanah liat, yang kemudian ditiupkan ruh ke dalamnya.", 6},
    {1, 3, "sfx/vid01c", "Setelah itu, Allah memerintahkan kepada para Malaikat dan Jin untuk bersujud kepada Nabi Adam.", 7},
    {1, 4, "sfx/vid01d", "Di antara semua ciptaan Allah, hanya Iblis lah yang menolak untuk bersujud kepada Nabi Adam.", 6},
    {2, 1, "sfx/vid02a", "Allah SWT kemudian menciptakan Hawa sebagai pasangan hidup Nabi Adam.", 6},
    {2, 2, "sfx/vid02b", "Hawa diciptakan dari tulang rusuk Nabi Adam. Mereka berdua sangat taat kepada Allah SWT.", 7},
    {2, 3, "sfx/vid02c", "Sementara itu, Iblis telah diusir dari surga dan dijadikan mahluk yang sesat.", 6},
    {2, 4, "sfx/vid02d", "Iblis pun berjanji akan menghasut dan menyesatkan anak cucu Nabi adam.", 6},
    {3, 1, "sfx/vid03a", "Nabi Adam dan Hawa bebas menikmati apa saja di dalam surga.", 5},
    {3, 2, "sfx/vid03b", "Larangan Allah SWT hanya satu yaitu : tidak boleh mendekati pohon Khuldi.", 6},
    {3, 3, "sfx/vid03c", "Dengan tipu daya dan bujukan manis, Iblis mulai menyesatkan Nabi Adam dan Hawa.", 6},
    {3, 4, "sfx/vid03d", "Iblis membujuk mereka untuk memetik buah Khuldi yang terlarang itu.", 5},
    {4, 1, "sfx/vid04a", "Nabi adam dan Hawa telah melanggar larangan Allah SWT.", 5},
    {4, 2, "sfx/vid04b", "Kemudian mereka bertaubat dan memohon ampun atas segala dosa yang telah diperbuat.", 6},
    {4, 3, "sfx/vid04c", "Allah SWT kemudian memerintahkan agar Nabi Adam dan Hawa turun ke bumi.", 6},
    {4, 4, "sfx/vid04d", "Nabi Adam diturunkan di Hindustan, terpisah dari Hawa yang diturunkan di Jeddah.", 6},
    {5, 1, "sfx/vid05a", "Hawa yang diturunkan di Jeddah, merasa sangat kesepian.", 4},
    {5, 2, "sfx/vid05b", "Ia terus berjalan tanpa merasa lelah untuk mencari Nabi Adam.", 5},
    {5, 3, "sfx/vid05c", "Nabi Adam pun melakukan hal yang sama, ia terus berjalan untuk mencari Hawa.", 6},
    {5, 4, "sfx/vid05d", "Mereka berdua berdoa kepada Allah agar mereka dipertemukan kembali.", 5},
    {6, 1, "sfx/vid06a", "Bertahun-tahun lamanya Nabi Adam dan Hawa saling mencari.", 5},
    {6, 2, "sfx/vid06b", "Akhirnya, Allah SWT berkenan mempertemukan keduanya di Muzdalifah.", 6},
    {6, 3, "sfx/vid06c", "Dalam riwayat lain menyebutkan mereka dipertemukan di Padang Arafah.", 5},
    {6, 4, "sfx/vid06d", "Nabi Adam dan Hawa sangat bersyukur bisa bertemu kembali.", 5},
    {7, 1, "sfx/vid07a", "Nabi Adam dan Hawa membangun kehidupan baru di Bumi.", 4},
    {7, 2, "sfx/vid07b", "Mereka berternak sesuai dengan petunjuk yang diberikan oleh Allah SWT.", 5},
    {7, 3, "sfx/vid07c", "Tak henti-hentinya bereka berdoa agar selalu di lindungi oleh Allah SWT,", 5},
    {7, 4, "sfx/vid07d", "serta diampuni segala dosa yang telah diperbuat.", 4},
    {8, 1, "sfx/vid08a", "Dalam kehidupan berkeluarga, Nabi Adam dan Hawa dikaruniai 40 anak.", 6},
    {8, 2, "sfx/vid08b", "Setiap kali Hawa melahirkan, senantiasa kembar laki-laki dan perempuan.", 5.1f},
    {8, 3, "sfx/vid08c", "Allah memberikan perintah, untuk menikahkan anak-anak mereka.", 3.9f},
    {8, 4, "sfx/vid08d", "Namun dengan syarat, tidak boleh menikahkan sesama saudara kembar.", 5},
    {9, 1, "sfx/vid09a", "Anak dan cucu Nabi adam terus bertambah.", 3},
    {9, 2, "sfx/vid09b", "Masing-masing dari mereka yang telah menikah, pergi untuk membangun keluarga sendiri.", 5},
    {9, 3, "sfx/vid09c", "Hingga akhirnya, mereka tersebar ke seluruh dunia.", 5},
    {9, 4, "sfx/vid09d", "Terbagi-bagi menjadi beraneka suku dan negara.", 4},
}};
// clang-format on

} // namespace

// The view points at static storage, so it stays valid for the whole run and the caller frees
// nothing. The array's size is fixed by the two constants: a surplus row fails to compile, but a
// forgotten one compiles and leaves a zeroed row at the end.
std::span<const NarrationLine> narrationScript() {
    return kScript;
}

std::span<const NarrationLine> narrationOf(int page) {
    // Page 0 would turn into a huge offset once cast to an unsigned type, and page 10 would begin
    // at the table's end; subspan checks neither. The empty span lets a caller's loop simply run
    // zero times.
    if (page < 1 || page > kStoryPages) {
        return {};
    }
    // Page 3 starts at row (3 - 1) * 4 = 8 and takes rows 8 to 11; page 9 takes 32 to 35, the last
    // ones.
    return std::span(kScript).subspan(static_cast<std::size_t>((page - 1) * kLinesPerPage),
                                      kLinesPerPage);
}

} // namespace story
