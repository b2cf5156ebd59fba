// A file written whole or not at all: never through something planted in the folder, never
// held by a FIFO, and on any failure the real error and the folder as it was.
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <set>

#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Bare names of whatever stands directly in the folder, links and subfolders included. A set is
// used because directory_iterator promises no order, and two listings must compare equal when they
// hold the same names.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A process id that no process has any more: a child that has come and gone.
long GonePid() {
  const pid_t child = ::fork();
  // _exit leaves the child without running exit handlers or flushing buffers copied from the test
  // process, which would otherwise print pending output twice.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Once waitpid has collected the child, the number belongs to no process until the system hands
  // it out again, so it is good for use right away and not for keeping.
  return child;
}

// Turns a dos::FileError into its message so that a test can search the text. Another kind of
// exception passes through and fails the test, and a write that succeeds gives "no fault", which
// holds none of the error texts looked for.
std::string FaultOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const dos::FileError& e) {
    return e.what();
  }
  return "no fault";
}

TEST(WholeFile, NeverWritesThroughALinkPlantedUnderAnyName) {
  GameFolderFixture folder, elsewhere;
  elsewhere.Write("taxes.pdf", "precious");
  // The name has the form of a temporary file left by a run that died: prefix, target name,
  // process id, suffix. Because the id is dead, the write of TEMP.DAT may clear it away, while the
  // planted TEMP.DAT.new lacks that form and has to survive.
  const std::string staleTemp = std::string(dos::kWholeFileTempPrefix) + "TEMP.DAT." + std::to_string(GonePid()) + ".abcdef";
  for (const std::string& planted : {std::string("TEMP.DAT.new"), staleTemp}) {
    fs::create_symlink(elsewhere.path() / "taxes.pdf", folder.path() / planted);
  }
  fs::create_symlink(elsewhere.path() / "taxes.pdf", folder.path() / "File-A");  // the name itself a link

  dos::WriteWholeFile(folder.path(), "TEMP.DAT", " 2 \r\n");
  dos::WriteWholeFile(folder.path(), "File-A", "Ann\r\n");
  // Clearing away or replacing a link must act on the link itself, so the file that the three
  // links point to keeps its text.
  EXPECT_EQ(elsewhere.Read("taxes.pdf"), "precious");
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 2 \r\n");
  EXPECT_FALSE(fs::is_symlink(folder.path() / "File-A")) << "the link is replaced, not written through";
  EXPECT_EQ(folder.Read("File-A"), "Ann\r\n");
  EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"File-A", "TEMP.DAT", "TEMP.DAT.new"}))
      << "the killed run's new file is gone, nothing of this one is left";
}

TEST(WholeFile, AFifoInTheFolderDoesNotHoldTheWrite) {
  GameFolderFixture folder;
  ASSERT_EQ(::mkfifo((folder.path() / "TEMP.DAT.new").c_str(), 0644), 0);
  // Opening a FIFO for writing blocks until a reader comes, so the write runs on a thread of its
  // own and the test can give up after ten seconds instead of hanging.
  auto write = std::async(std::launch::async, [&] { dos::WriteWholeFile(folder.path(), "TEMP.DAT", " 9 \r\n"); });
  // The destructor of a future from std::async waits for its thread. A blocked writer must
  // therefore be given a reader before FAIL returns, or the test would hang on the way out.
  if (write.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ::close(::open((folder.path() / "TEMP.DAT.new").c_str(), O_RDONLY | O_NONBLOCK));  // let it go
    FAIL() << "the write waits on the FIFO";
  }
  // get() also rethrows what the write threw on the other thread; without it an error there would
  // go unnoticed.
  write.get();
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 9 \r\n");
}

TEST(WholeFile, AFailureSaysWhatFailedAndLeavesTheFolderAsItWas) {
  // One way for a write to fail. setUp arranges it before the folder is recorded, undo lifts what
  // reaches beyond the folder, and error is the errno whose text the message must contain.
  struct Case {
    const char* why;
    std::function<void(const fs::path&)> setUp;
    std::function<void()> undo;
    int error;
  };
  const Case cases[] = {
      {"the name is a folder with files in it",
       [](const fs::path& dir) {
         // The loop has already written a plain file under this name, so it has to go before a
         // folder can take its place. The file inside lets the comparison afterwards show that the
         // contents were kept.
         fs::remove(dir / "TEMP.DAT");
         fs::create_directory(dir / "TEMP.DAT");
         std::ofstream(dir / "TEMP.DAT" / "keep") << "kept";
       },
       [] {}, EISDIR},
      {"the disk takes no more than 4 bytes",
       [](const fs::path&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // getrlimit overwrites both numbers. The hard limit goes back as it was, because an
         // unprivileged process that lowered it could not raise it again in undo.
         rlimit small{4, RLIM_INFINITY};
         ::getrlimit(RLIMIT_FSIZE, &small);
         // The text written is 10 bytes, so a limit of 4 stops it partway. With SIGXFSZ ignored
         // the write fails with EFBIG instead of the signal ending the test process.
         small.rlim_cur = 4;
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [] {
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         ::setrlimit(RLIMIT_FSIZE, &limit);
       },
       EFBIG},
  };
  for (const Case& c : cases) {
    GameFolderFixture folder;
    folder.Write("TEMP.DAT", " 1 \r\n");
    c.setUp(folder.path());
    // Recorded after setUp, so the comparison covers what the failed write did and not what the
    // case itself prepared.
    const auto before = folder.Snapshot();
    const auto names = Names(folder.path());
    const std::string fault = FaultOf([&] { dos::WriteWholeFile(folder.path(), "TEMP.DAT", " 2 \r\n 3 \r\n"); });
    // The size limit holds for the whole process, so it is lifted before the expectations: a
    // report written to a file would be cut off too.
    c.undo();
    EXPECT_NE(fault.find(std::strerror(c.error)), std::string::npos) << c.why << ": " << fault;
    // rfind with position 0 can match just at the start, so this asks that the message begins with
    // the file's name.
    EXPECT_EQ(fault.rfind("TEMP.DAT: ", 0), 0u) << c.why << ": " << fault;
    EXPECT_EQ(folder.Snapshot(), before) << c.why;
    EXPECT_EQ(Names(folder.path()), names) << c.why << ": nothing left behind";
  }
}

TEST(WholeFile, AFolderThatTakesNoFilesIsAClearError) {
  GameFolderFixture folder;
  folder.Write("Settings.CFG", "old");
  // A folder that was removed under an open descriptor takes no new file, even for root.
  const fs::path gone = folder.path() / "gone";
  fs::create_directory(gone);
  const int goneFd = ::open(gone.c_str(), O_RDONLY | O_DIRECTORY);
  fs::remove(gone);
  // This call hands over an open descriptor instead of a path. The descriptor stays valid after
  // the folder is removed, but creating a name in it gives ENOENT.
  const std::string fault = FaultOf([&] { dos::WriteWholeFile(goneFd, "Settings.CFG", "new"); });
  ::close(goneFd);
  EXPECT_NE(fault.find(std::strerror(ENOENT)), std::string::npos) << fault;

  // The part above has already run at this point, so as root just the permission check is left
  // out.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder anyway";
  // Read and execute still allow listing the folder and reaching its files; without write
  // permission no name can be added, replaced or removed.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string readOnly = FaultOf([&] { dos::WriteWholeFile(folder.path(), "Settings.CFG", "new"); });
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_NE(readOnly.find(std::strerror(EACCES)), std::string::npos) << readOnly;
  EXPECT_EQ(folder.Read("Settings.CFG"), "old");
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"Settings.CFG"});
}

TEST(WholeFile, NamesThatLeaveTheFolderAreRefused) {
  GameFolderFixture folder;
  // Names with a separator, the two dot names and the empty name: none of them names a file
  // directly in the folder.
  for (const char* name : {"../TEMP.DAT", "sub/TEMP.DAT", "..", ".", ""}) {
    EXPECT_THROW(dos::WriteWholeFile(folder.path(), name, "x"), dos::FileError) << name;
  }
  EXPECT_TRUE(Names(folder.path()).empty());
}

}  // namespace
}  // namespace zv::test
