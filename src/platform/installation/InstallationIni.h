#pragma once
// The installation INI (tormuna.ini in the program folder) as it concerns the
// data files: their passwords, and the data files opened with them. Qt's INI
// reader reads it, as for every other key of the file, so the data-file layer
// below stays free of Qt.
#include "platform/core/Prompter.h"
#include "platform/db/DataFileHandles.h"
#include "platform/db/DataFiles.h"

#include <filesystem>
#include <memory>

namespace tormuna {

// [Data] Password1..3 of the INI; IniProblem says what is wrong with the file.
DataPasswords ReadDataPasswords(const std::filesystem::path& iniFile);

// The data files opened with the passwords of the installation INI of where.
std::shared_ptr<DataFiles> OpenDataFiles(const DataFileLocations& where, Prompter* prompt = nullptr);

// The same, into h.Files and h.TextTables; prompt asks about a damaged places file.
void OpenDataFiles(DataFileHandles& h, const DataFileLocations& where, Prompter* prompt);

} // namespace tormuna
