#pragma once
// Play: the frame loop, the player's step, the clock and the hearts, the bomb throw.
namespace zv {

void PlayLevel();     // frames until the level ends, then the outcome booked
// PlayLevel taken up at the end of a frame it has played (a run taken back to that moment):
// the frames that remain, then the outcome booked.
void GoOnPlayingLevel();
void UpdatePlayer();  // the player's part of a frame: fall, jump, key, bounds, tiles, drawing
void Teleport();      // to the topmost, leftmost "O"
void LoseHeart();     // one heart off, and the protection after a hit
void TimerTick();     // the timer event handler: one second off the clock
void ThrowBomb();     // the throw from bombCol, bombRow in throwDirection, ending in ExplodeBomb

}  // namespace zv
