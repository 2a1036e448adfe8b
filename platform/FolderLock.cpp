#include "platform/FolderLock.h"

#include "platform/Errors.h"

#include <QDir>
#include <QLockFile>

const std::string TFolderLock::LockFileName = ".zarivet.lock";

TFolderLock::TFolderLock(std::string Folder) : Folder(std::move(Folder)) {}

TFolderLock::~TFolderLock() = default;

void TFolderLock::Acquire() {
    const QDir Place(QString::fromStdString(Folder));
    auto Candidate =
        std::make_unique<QLockFile>(Place.filePath(QString::fromStdString(LockFileName)));
    // A running copy holds its lock for as long as it runs; only a copy that is
    // gone leaves a stale one.
    Candidate->setStaleLockTime(0);
    if (Candidate->tryLock(0)) {
        Lock = std::move(Candidate);
        return;
    }
    if (Candidate->error() != QLockFile::LockFailedError)
        return;
    const std::string Path = QDir::toNativeSeparators(Place.absolutePath()).toStdString();
    throw Exception("Zarivet už beží s herným priečinkom „" + Path +
                    "“.\n\nDve hry v jednom priečinku by si navzájom prepisovali uložené hry, "
                    "preto sa táto nespustí. Hrajte v okne, ktoré je už otvorené, alebo ho "
                    "najprv zatvorte.");
}
