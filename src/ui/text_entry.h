// AskText: the small dialog that reads one line of text (a file name, a player's name).
#pragma once

#include <string>
#include <string_view>

#include "ui/controls.h"

namespace zen {

struct App;

inline constexpr int kTextEntryLimit = 30;
// The dialog in its normal place; with ui.DialogShift it is drawn 160 pixels higher.
inline constexpr PopUpBlock kTextEntryBlock{170, 174, 470, 290};

// What a close request does to the entry: cancel it, or end it with the text typed so far
// (perhaps none), for a text that is worth more than nothing.
enum class EntryOnClose { Cancel, KeepTyped };

// Draws the dialog over the screen (160 pixels higher when ui.DialogShift is 1) and returns
// the text as typed once confirmed (never empty), or an empty text when cancelled. Resets
// DialogShift to 0. The screen beneath is neither saved nor redrawn.
std::string AskText(App& app, std::string_view prompt, EntryOnClose onClose = EntryOnClose::Cancel);

// AskText in its normal place with the screen beneath kTextEntryBlock saved first and put
// back afterwards.
std::string AskTextOverScreen(App& app, std::string_view prompt, EntryOnClose onClose = EntryOnClose::Cancel);

}  // namespace zen
