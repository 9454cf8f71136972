// The move history: taking moves back and playing them again, board and score exactly restored.
#pragma once

#include <functional>

#include "rules/game_state.h"
#include "rules/rules_view.h"

namespace zen {

// A move is on the board to take back (more than the start tiles are placed).
bool CanUndo(const GameState& gs);
// A recorded move waits at NextIndex.
bool CanRedo(const GameState& gs);

// Takes back move NextIndex - 1 (requires CanUndo). now is the time of day: a finished game is
// reopened and its clock goes on from the time it showed. The completion bonus goes with the
// last tile when the game stood completed.
void UndoMove(GameState& gs, float now, RulesView& view);

// Plays move NextIndex again from the record (requires CanRedo).
void RedoMove(GameState& gs, RulesView& view);

// Undo All / Redo All: repeat while possible and buttonDown() reads false (the caller then
// waits for the button release).
void UndoAllMoves(GameState& gs, float now, RulesView& view, const std::function<bool()>& buttonDown);
void RedoAllMoves(GameState& gs, RulesView& view, const std::function<bool()>& buttonDown);

}  // namespace zen
