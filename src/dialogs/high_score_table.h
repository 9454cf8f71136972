// The high score table as the game in progress uses it: the record of the game's settings
// read into ui.RecordScore, RecordTime and RecordName, or written from them, each failure told
// to the player as its rule says.
#pragma once

namespace zen {

struct App;

// The record of the current game's settings; a negative score or time reads as no result
// (RecordScore 0). When the table can't be read: "Can't load high score." and RecordScore 0.
void ReadHighScore(App& app);
// Writes the working copy as the record of the current settings; a failure rings the bell.
void WriteHighScore(App& app);
// Writes the working copy (a finished game's result) as the record of the current settings
// when it still beats the record the table holds at that moment; a failure rings the bell.
void StoreBestResult(App& app);
// All 30 records empty, RecordScore and RecordTime 0; a failure rings the bell and leaves
// the table as it was.
void EraseHighScores(App& app);

}  // namespace zen
