#pragma once
// What the recipe book shows: the dish of each of its first 46 spreads, zone by zone as the map's chapters
// bring them (each dish in the chapter whose levels first order it, in the order they come), and the
// pictures of the two coming-soon spreads after them. The pizza Genovese, first ordered after the map's
// last level, closes the first zone, which has one spread more than its chapter has dishes.
#include <array>
#include <string_view>

namespace book_content {

inline constexpr std::array<int, 46> kDishes = {
    // zone 1, pages 0 to 25
    404, 624, 412, 505, 918, 62519, 127361, 87526, 7858305, 44512, 141454, 8113768, 8624304,
    // zone 2, pages 26 to 55
    408, 297679, 14, 4738, 1210, 1818, 173233, 29, 31727393, 233411, 3498, 275831, 375998, 63731, 376105,
    // zone 3, pages 56 to 67
    1575, 29398777, 289163, 29409483, 31738947, 16,
    // zone 4, pages 68 to 91
    2675, 490595, 5406, 272727, 34736, 790192, 734552, 232083, 518446, 745680, 262350, 4039568};

// The name picture of a dish's spread ("BookNames/" and the dish ID: its sprite name is the dish ID, the
// name of the dish's picture under "BookImages/"), and the pictures of the coming-soon spreads.
inline constexpr std::string_view kNamePictures = "BookNames/";
inline constexpr std::array<std::string_view, 2> kComingSoon = {"Book/ComingSoon_1", "Book/ComingSoon_2"};

// The book's pages: 96, two to a spread.
inline constexpr int kPageCount = 96;

}  // namespace book_content
