// The high score table ZENDRILO.HIS: one best result for each of the 30 game settings,
// entered by name after a finished game and shown in the High Score dialog.
#pragma once

namespace zen {

struct App;

inline constexpr const char* kHighScorePath = "C:\\MORVANTA\\Zendrilo\\ZENDRILO.HIS";

// The record of the current game's settings into ui.RecordScore, RecordTime and RecordName;
// a negative score or time reads as no result (RecordScore 0). The file is created empty
// when there is none. When it can't be read: "Can't load high score." and RecordScore 0.
void ReadHighScore(App& app);
// Writes the working copy as the record of the current settings; a failure rings the bell.
// The whole table is rewritten in one step, so a failure leaves it as it was.
void WriteHighScore(App& app);
// All 30 records empty, RecordScore and RecordTime 0; a failure rings the bell and changes
// nothing.
void EraseHighScores(App& app);
// After a finished game without Auto Move: a new best for the settings asks for the
// player's name and stores the result unless the entry is cancelled.
void CheckBestPlayer(App& app);
// The Help menu's High Score: the result kept for the current settings, with OK and Erase
// (the record shown); the key E erases the whole table.
void HighScoreDialog(App& app);

}  // namespace zen
