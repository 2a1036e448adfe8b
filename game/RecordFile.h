#pragma once

#include "game/TurnRecord.h"

#include <string>
#include <string_view>

// The record saved beside "save.poz", in a file of its own: the position it starts
// from, its turns, and the position saved with it, by which a load knows it belongs.
inline const std::string RecordFile = "save.priebeh";

// The file's bytes: a first line that names it, then numbers, one turn a line.
std::string FormatRecord(const TTurnRecord& Record, const TPosition& Saved);

// Replaces the file atomically.
void WriteRecordFile(const std::string& FileName, const TTurnRecord& Record,
                     const TPosition& Saved);

enum class TRecordRead {
    Restored, // the record belongs to the position and is now the game's
    Missing,  // no file: the record starts at the position
    Ignored,  // a file that is damaged or belongs to another position: the same
};

// Takes the record of Bytes when it belongs to Loaded: its turns play from its start to
// the position saved with it, which is Loaded. Otherwise the record begins at Loaded.
TRecordRead TakeRecord(std::string_view Bytes, const TPosition& Loaded, TTurnRecord& Record);

// The same for a file, which may be missing.
TRecordRead ReadRecordFile(const std::string& FileName, const TPosition& Loaded,
                           TTurnRecord& Record);
