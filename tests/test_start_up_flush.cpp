// The start-up's quick-save is on disk before the window shows, and flushed only once
// its first frame is out; every other save is flushed before it is renamed into place.
// This program stands in for fsync to see which files were flushed.
#include "platform/Application.h"
#include "tests/WindowFixture.h"

#include <QTest>
#include <dlfcn.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::set<std::pair<dev_t, ino_t>> Flushed;

std::pair<dev_t, ino_t> IdOf(const struct stat& Status) {
    return {Status.st_dev, Status.st_ino};
}

bool WasFlushed(const std::string& Name) {
    struct stat Status {};
    return ::stat(Name.c_str(), &Status) == 0 && Flushed.count(IdOf(Status)) > 0;
}

} // namespace

extern "C" int fsync(int Descriptor) {
    static const auto Real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat Status {};
    if (::fstat(Descriptor, &Status) == 0)
        Flushed.insert(IdOf(Status));
    return Real(Descriptor);
}

namespace {

using StartUpFlush = MainWindow;

TEST_F(StartUpFlush, TheQuickSaveIsFlushedOnceTheFirstFrameIsOutLaterSavesAtOnce) {
    Form = std::make_unique<TForm1>();
    Form1 = Form.get();
    TApplication::Dispatch([this] { Form->OnCreate(Form.get()); });
    EXPECT_EQ(Folder.Read(QuickSaveFile), StartingPositionBytes);
    EXPECT_FALSE(WasFlushed(QuickSaveFile));
    EXPECT_FALSE(WasFlushed("."));

    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QTRY_VERIFY(WasFlushed(QuickSaveFile));
    EXPECT_TRUE(WasFlushed("."));

    Flushed.clear();
    Answers.push_back(IDYES);
    Choose(*Form->N3);
    EXPECT_TRUE(WasFlushed("save.poz"));
    EXPECT_TRUE(WasFlushed("."));
}

} // namespace
