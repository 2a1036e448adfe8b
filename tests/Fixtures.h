#pragma once

#include <functional>
#include <string>
#include <vector>

// A fresh temporary folder that is the working directory while the object lives.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Copies the program's data files (pictures and starting position) here.
    void CopyData() const;
    void Write(const std::string& Name, const std::string& Bytes) const;
    std::string Read(const std::string& Name) const;
    bool Exists(const std::string& Name) const;

    std::string Path;

private:
    std::string Previous;
};

// The example starting position, as the program ships it.
extern const std::string StartingPositionBytes;

// The temporary files that saves of Target left in the working directory.
std::vector<std::string> TemporaryFilesOf(const std::string& Target);

// Reads a whole file; empty when it cannot be read.
std::string ReadBytes(const std::string& FileName);

// Runs Action in a child process; its exit status, or 100 + the signal that ended it.
int InChild(const std::function<int()>& Action);

// While alive, files are opened with the rights of an ordinary user (uid and gid
// 65534) if the process runs as root, who would be let past every permission.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    static constexpr unsigned Id = 65534;

private:
    bool Switched = false;
};
