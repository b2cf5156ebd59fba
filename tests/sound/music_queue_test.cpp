// The speaker's queue in machine time: background notes laid end to end, the queue's event
// when its last note is taken up, foreground strings returning when they have played.
#include <gtest/gtest.h>

#include <vector>

#include "platform/speaker/music_speaker.h"

namespace dos {
namespace {

struct NoteLog : NoteSink {
  void Sound(const TimedNote& note) override { notes.push_back(note); }
  std::vector<TimedNote> notes;
};

constexpr Cycles kEighth = 298295;  // L8 at tempo 120
constexpr Cycles kEighthSounding = 261008;
constexpr Cycles kQuarter = 596591;

TEST(MusicQueue, BackgroundNotesFollowEachOtherAndTheEventComesWithTheLast) {
  NoteLog log;
  MusicSpeaker speaker(&log);
  EXPECT_EQ(speaker.Play("MB L8 O3 C D E", 1000), 1000u) << "a background string returns at once";
  ASSERT_EQ(log.notes.size(), 3u);
  EXPECT_EQ(log.notes[0], (TimedNote{1000, kEighthSounding, 2259}));
  EXPECT_EQ(log.notes[1], (TimedNote{1000 + kEighth, kEighthSounding, 2008}));
  EXPECT_EQ(log.notes[2], (TimedNote{1000 + 2 * kEighth, kEighthSounding, 1807}));
  EXPECT_EQ(speaker.NextQueueEvent(), 1000 + 2 * kEighth);

  // Queued before the first string ended: the next note starts where the last one ends.
  speaker.QueueEventRaised();
  EXPECT_EQ(speaker.NextQueueEvent(), std::nullopt);
  speaker.Play("C", 1000 + 2 * kEighth);
  EXPECT_EQ(log.notes[3].start, 1000 + 3 * kEighth);
  EXPECT_EQ(speaker.NextQueueEvent(), 1000 + 3 * kEighth);

  // Long after it ran dry: at once.
  speaker.QueueEventRaised();
  speaker.Play("C", 10'000'000);
  EXPECT_EQ(log.notes[4].start, 10'000'000u);
  EXPECT_EQ(speaker.NextQueueEvent(), 10'000'000u);
}

TEST(MusicQueue, AStringWithoutNotesQueuesNothingAndRaisesNoEvent) {
  MusicSpeaker speaker;
  speaker.Play("MB C", 0);
  speaker.QueueEventRaised();
  speaker.Play("MB T200 O2", kQuarter);
  speaker.Play("", kQuarter);
  EXPECT_EQ(speaker.NextQueueEvent(), std::nullopt);
}

TEST(MusicQueue, APauseIsTakenUpLikeANoteButSoundsNothing) {
  NoteLog log;
  MusicSpeaker speaker(&log);
  speaker.Play("MB C P4", 0);
  EXPECT_EQ(log.notes.size(), 1u);
  EXPECT_EQ(speaker.NextQueueEvent(), kQuarter);
  EXPECT_EQ(speaker.QueueEnd(), 2 * kQuarter);
}

TEST(MusicQueue, AForegroundStringReturnsWhenPlayedAfterTheQueuedNotes) {
  NoteLog log;
  MusicSpeaker speaker(&log);
  speaker.Play("MB C C", 0);
  EXPECT_EQ(speaker.Play("MF L8 C D", 100), 2 * kQuarter + 2 * kEighth);
  EXPECT_EQ(log.notes[2].start, 2 * kQuarter);
  // Foreground notes raise no queue event of their own.
  EXPECT_EQ(speaker.NextQueueEvent(), kQuarter);
  // With no mode command at all a string plays in the foreground.
  MusicSpeaker fresh;
  EXPECT_EQ(fresh.Play("C", 50), 50 + kQuarter);
}

TEST(MusicQueue, ACheckChangesNothingAndARefusedStringQueuesNothing) {
  NoteLog log;
  MusicSpeaker speaker(&log);
  speaker.Check("MB O1 L2 T60");
  EXPECT_EQ(speaker.settings(), MusicSettings{});
  EXPECT_THROW(speaker.Check("MB C E+"), MusicError);
  EXPECT_THROW(speaker.Play("MB C E+", 0), MusicError);
  EXPECT_TRUE(log.notes.empty());
  EXPECT_EQ(speaker.NextQueueEvent(), std::nullopt);
  EXPECT_EQ(speaker.settings(), MusicSettings{});
}

}  // namespace
}  // namespace dos
