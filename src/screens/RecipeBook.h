#pragma once
// The menu's recipe book: the panel "RecipeBook" with its Book, over the whole screen and hidden, for the
// menu's builder to put on its "Canvas" (MainMenu::RecipeBook is this object, MainMenu::BookTutorial_Prompt
// its child "BookTutorial_Prompt").
//
//     RecipeBook                       the Book; dims the menu
//       Book/Pages                     plays "Book_Prompt_In" / "Book_Prompt_out" (Book_Event at the end
//                                      of the opening), holds:
//         LeftBase, RightBase          the book body
//         BookPanel                    the book's rectangle, 600 x 332: the pages LeftNext, RightNext and
//                                      the turning faces Left, Right (each face and page with its name
//                                      group or its "Recipe" children, one per spread), the clips
//                                      NextPageClip and ClippingPlane with the shadows, and the page
//                                      corners "LeftCorner" and "RightCorner" that start a drag
//         Mode_1 .. Mode_5             the bookmark tabs, each with its labels "Text1" and "Text2"
//         Close_Btn                    calls the menu's "BookClose" on "Canvas"
//       BookTutorial_Prompt            the book's lesson: Tutorial_Box (with TutoText), Tutorial_Arrow
#include "platform/WorldFwd.h"

namespace screens {

// Builds the book under the menu's canvas (whose components answer "BookClose") and returns it, hidden.
engine::Object& BuildBook(engine::World& world, engine::Object& canvas);

}  // namespace screens
