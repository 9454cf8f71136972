// The count of possible placements, one cell per idle step, and the marks of Show All Moves.
#pragma once

#include "rules/game_state.h"
#include "rules/rules_view.h"

namespace zen {

// Starts the count again from the first cell.
void RestartCount(GameState& gs);

// Tests one cell of the count and moves the scan on. Returns true when this call finished the
// count (PossibleDone is then 1); the caller shows the number (ShowPossible).
bool CountStep(GameState& gs);

// Marks on (every empty cell where the next tile is legal gets its mark and a DrawMark, and
// PossibleCount becomes their number), or, when they are on, MarksOff.
void ToggleShowAll(GameState& gs, RulesView& view);

// ShowAllState Off and every marked cell unmarked, with a DrawMark for each.
void MarksOff(GameState& gs, RulesView& view);

// ShowAllState Off and every mark forgotten, without drawing.
void ClearMarks(GameState& gs);

}  // namespace zen
