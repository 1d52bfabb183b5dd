#pragma once
// The recipe book of the menu, on MainMenu::RecipeBook. The menu opens and closes it and reads whether
// the book's own lesson runs, which locks the menu's back key and its banner.
//
// The book's pages, tabs, page turning and lesson are built with the book; until then it holds the flag.
#include "platform/Object.h"

class Book : public engine::Behaviour<Book> {
public:
    // The book's lesson runs (the stored "isBookTutorial", read when the menu is entered).
    static bool isBookTutorial;
    static void ResetStatics() { isBookTutorial = false; }
};
