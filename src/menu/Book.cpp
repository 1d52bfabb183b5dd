#include "menu/Book.h"

bool Book::isBookTutorial = false;
