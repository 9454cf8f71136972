// AskText: the small dialog that reads one line of text (a file name, a player's name).
#pragma once

#include <string>
#include <string_view>

#include "ui/controls.h"

namespace zen {

struct App;

inline constexpr int kTextEntryLimit = 30;
// The dialog in its normal place; raised, it is drawn 160 pixels higher.
inline constexpr PopUpBlock kTextEntryBlock{170, 174, 470, 290};

// Where the dialog is drawn: in its normal place, or raised above the list of saved games.
enum class EntryPlace { Normal, Raised };

// What a close request does to the entry: cancel it, or end it with the text typed so far
// (perhaps none), for a text that is worth more than nothing.
enum class EntryOnClose { Cancel, KeepTyped };

// Draws the dialog over the screen in its place and returns the text as typed once confirmed
// (never empty), or an empty text when cancelled. The screen beneath is neither saved nor
// redrawn.
std::string AskText(App& app, std::string_view prompt, EntryPlace place = EntryPlace::Normal,
                    EntryOnClose onClose = EntryOnClose::Cancel);

// AskText in its normal place with the screen beneath kTextEntryBlock saved first and put
// back afterwards.
std::string AskTextOverScreen(App& app, std::string_view prompt, EntryOnClose onClose = EntryOnClose::Cancel);

}  // namespace zen
