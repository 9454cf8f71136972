// The placement rule: which cells take the next tile, with how many links, for what score.
#include <string>
#include <vector>

#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// Builds small boards around one target cell, asks LegalityTest about it and reads the link counts
// it leaves in the GameState. Each table row gives the grid, the target, its surroundings, and the
// expected verdict and counts. The next tile is the same throughout, so the short helpers below
// can describe a neighbour by what it shares with that tile. This value in the fill field marks an
// entry as a hole, which the test places by a different call.
constexpr int kHole = -1;

// One occupied cell of the test board. For a hole the shape is not used.
struct Content {
  int c, r, fill, shape;  // fill kHole: a hole
};

// A row of the table. The counts are expected for illegal cells too, so a wrong verdict can be
// told from a wrong count. A neighbour identical to the next tile adds to both sameShape and
// sameFill, so the two can sum to more than links: IdenticalCountsTwice has 2 links with 2 shapes
// and 1 fill.
struct LegalityCase {
  std::string name;
  GridKind grid;
  int c, r;
  std::vector<Content> around;
  bool legal;
  int links, sameShape, sameFill;
};

// The next tile is always Fill 2, Shape 3 with six patterns; "S" shares the shape only,
// "F" the fill only, "X" neither, "I" is identical.
constexpr Content S(int c, int r) { return {c, r, 4, 3}; }
constexpr Content F(int c, int r) { return {c, r, 2, 5}; }
constexpr Content X(int c, int r) { return {c, r, 5, 0}; }
constexpr Content I(int c, int r) { return {c, r, 2, 3}; }
// A hole counts as no link, so a cell surrounded by six of them is as illegal as one with no
// neighbours.
constexpr Content H(int c, int r) { return {c, r, kHole, 0}; }

class Legality : public ::testing::TestWithParam<LegalityCase> {};

// The rows pin down the rule. A cell needs at least one link, and one neighbour sharing nothing
// spoils it however well the others match. Two links need one shape and one fill, so 2 and 0 fails
// while 1 and 1 passes. With four links 3 and 1 fails while 2 and 2 passes, and with five links 4
// and 1 fails.
TEST_P(Legality, LinksCountsAndVerdict) {
  const LegalityCase& k = GetParam();
  BoardBuilder b(k.grid, 6);
  b.Next(2, 3);
  for (const Content& x : k.around) {
    // Holes must be sorted out first, as their fill value is a marker and not a pattern that a
    // tile could carry.
    if (x.fill == kHole)
      b.Hole(x.c, x.r);
    else
      b.Tile(x.c, x.r, x.fill, x.shape);
  }
  EXPECT_EQ(LegalityTest(b.gs, k.c, k.r), k.legal);
  // Fits holds -1 for yes and 0 for no, so comparing it with 1 would miss a legal cell.
  EXPECT_EQ(b.gs.Fits, k.legal ? -1 : 0);
  // A target that is taken, is a hole or lies off the grid must leave all three counts at 0, even
  // with a matching tile beside it, as in OccupiedCell. Counts left over from an earlier call
  // would show here.
  EXPECT_EQ(b.gs.Links, k.links);
  EXPECT_EQ(b.gs.SameShape, k.sameShape);
  EXPECT_EQ(b.gs.SameFill, k.sameFill);
}

// Hex column 5 is odd: its side neighbours are (4,r), (6,r), (4,r+1), (6,r+1).
// Hex column 6 is even: (5,r), (7,r), (5,r-1), (7,r-1).
INSTANTIATE_TEST_SUITE_P(
    Cases, Legality,
    ::testing::Values(
        LegalityCase{"NoNeighbour", GridKind::Hex, 5, 5, {}, false, 0, 0, 0},
        LegalityCase{"OneSharingNothing", GridKind::Hex, 5, 5, {X(5, 4)}, false, 1, 0, 0},
        LegalityCase{"OneSharingShape", GridKind::Hex, 5, 5, {S(5, 4)}, true, 1, 1, 0},
        LegalityCase{
            "OneSharingNothingSpoilsTheRest", GridKind::Hex, 5, 5, {I(5, 4), I(5, 6), X(4, 5)}, false, 3, 2, 2},
        LegalityCase{"TwoSharingOnlyShape", GridKind::Hex, 5, 5, {S(5, 4), S(5, 6)}, false, 2, 2, 0},
        LegalityCase{"ShapeAndFill", GridKind::Hex, 5, 5, {S(5, 4), F(5, 6)}, true, 2, 1, 1},
        LegalityCase{"ThreeShapeOneFill", GridKind::Hex, 5, 5, {S(5, 4), S(5, 6), S(4, 5), F(6, 5)}, false, 4, 3, 1},
        LegalityCase{"TwoShapeTwoFill", GridKind::Hex, 5, 5, {S(5, 4), S(5, 6), F(4, 5), F(6, 5)}, true, 4, 2, 2},
        LegalityCase{"IdenticalCountsTwice", GridKind::Hex, 5, 5, {I(5, 4), S(5, 6)}, true, 2, 2, 1},
        LegalityCase{
            "SixLinks", GridKind::Hex, 5, 5, {S(5, 4), S(5, 6), S(4, 5), F(6, 5), F(4, 6), F(6, 6)}, true, 6, 3, 3},
        LegalityCase{"FiveLinksNeedTwoOfEach",
                     GridKind::Hex,
                     6,
                     5,
                     {S(6, 4), S(6, 6), S(5, 5), S(7, 5), F(5, 4)},
                     false,
                     5,
                     4,
                     1},
        LegalityCase{
            "OnlyHoles", GridKind::Hex, 5, 5, {H(5, 4), H(5, 6), H(4, 5), H(6, 5), H(4, 6), H(6, 6)}, false, 0, 0, 0},
        LegalityCase{"OccupiedCell", GridKind::Hex, 5, 5, {I(5, 5), S(5, 4)}, false, 0, 0, 0},
        LegalityCase{"HoleCell", GridKind::Hex, 5, 5, {H(5, 5), S(5, 4)}, false, 0, 0, 0},
        LegalityCase{"OddHexColumnLowerSide", GridKind::Hex, 5, 5, {S(6, 6)}, true, 1, 1, 0},
        LegalityCase{"OddHexColumnNotUpperSide", GridKind::Hex, 5, 5, {S(6, 4), S(4, 4)}, false, 0, 0, 0},
        LegalityCase{"EvenHexColumnUpperSide", GridKind::Hex, 6, 5, {F(7, 4)}, true, 1, 0, 1},
        LegalityCase{"EvenHexColumnNotLowerSide", GridKind::Hex, 6, 5, {S(7, 6), S(5, 6)}, false, 0, 0, 0},
        LegalityCase{"SquareNoDiagonals", GridKind::Square, 5, 5, {S(6, 6), S(4, 4), S(6, 4), S(4, 6)}, false, 0, 0, 0},
        LegalityCase{"SquareFourSides", GridKind::Square, 5, 5, {S(5, 4), S(5, 6), F(4, 5), F(6, 5)}, true, 4, 2, 2},
        LegalityCase{"HexTopLeftCorner", GridKind::Hex, 1, 1, {S(2, 2)}, true, 1, 1, 0},
        LegalityCase{"HexBottomRightCorner", GridKind::Hex, 13, 8, {F(12, 9)}, true, 1, 0, 1},
        LegalityCase{"HexRow9OfEvenColumn", GridKind::Hex, 6, 9, {S(7, 8)}, true, 1, 1, 0},
        LegalityCase{"HexRow9OfOddColumnIsNoCell", GridKind::Hex, 5, 9, {S(5, 8), S(4, 9)}, false, 0, 0, 0},
        LegalityCase{"SquareRow9IsNoCell", GridKind::Square, 3, 9, {S(3, 8)}, false, 0, 0, 0},
        LegalityCase{"SquareColumn13IsNoCell", GridKind::Square, 13, 4, {S(12, 4)}, false, 0, 0, 0},
        LegalityCase{"SquareLastCorner", GridKind::Square, 12, 8, {F(12, 7)}, true, 1, 0, 1}),
    [](const ::testing::TestParamInfo<LegalityCase>& info) { return info.param.name; });

TEST(Legality, NothingFitsOnceEveryTileIsPlaced) {
  BoardBuilder b(GridKind::Hex, 6);
  // An identical neighbour of the tested cell, so the refusal does not come from a lack of links.
  b.Tile(5, 4, 2, 3);
  // One past the last tile, where the deal holds no tile to compare with.
  b.gs.NextIndex = static_cast<std::int16_t>(b.gs.TileCount + 1);
  EXPECT_FALSE(LegalityTest(b.gs, 5, 5));
}

TEST(Legality, MoveScoreIsLinksLessOneSquared) {
  // Indexed by links - 1: a single link earns nothing, two earn 1, and a cell with all six Hex
  // neighbours earns 5 * 5 = 25.
  const int points[] = {0, 1, 4, 9, 16, 25};
  for (int links = 1; links <= 6; ++links) EXPECT_EQ(MoveScore(links), points[links - 1]) << links;
}

}  // namespace
}  // namespace zen::test
