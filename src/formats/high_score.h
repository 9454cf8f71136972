// The high score table ZENDRILO.HIS: one best result for each of the 30 game settings.
#pragma once

namespace zen {

struct App;

inline constexpr const char* kHighScorePath = "C:\\MORVANTA\\Zendrilo\\ZENDRILO.HIS";

// The record of the current game's settings into ui.RecordScore, RecordTime and RecordName;
// a negative score or time reads as no result (RecordScore 0). The file is created empty
// when there is none. When it can't be read: "Can't load high score." and RecordScore 0.
void ReadHighScore(App& app);
// Writes the working copy as the record of the current settings; a failure rings the bell.
// The whole table is rewritten in one step, so a failure leaves it as it was. The table is read
// again and written under the table's lock, so that another copy of the game's records stay.
void WriteHighScore(App& app);
// Writes the working copy (a finished game's result) as the record of the current settings
// when it still beats the record the table holds at that moment: another copy of the game
// may have stored a better one since ReadHighScore. A failure rings the bell.
void StoreBestResult(App& app);
// All 30 records empty, RecordScore and RecordTime 0, under the table's lock; a failure rings
// the bell and changes nothing.
void EraseHighScores(App& app);

}  // namespace zen
