#pragma once
// The steps of UpdatePlayer, each in its own file, called in the frame's order.
namespace zv {

void TakeNeighbourCopies();  // cellBelow, cellAbove, cellLeft, cellRight, once a frame
void PlayerFall();           // one row down when nothing holds the player up
void AdvanceJump();          // jump phases 1 to 17
void DispatchKey();          // the frame's key, tested against the key table in order
void KeepInPlayfield();      // columns 1 to 77, rows 2 to 22 (the last world: death at 21)
void ApplyTileEffects();     // pickups, diamonds, teleporter, the win, hazards, the protection
void DrawPlayerStep();       // the player, and its flicker while protected
void BottomRowStep();        // row 22 is death

// The music key: off, or back on from line 1. Nothing in the last world.
void MusicKey();

}  // namespace zv
