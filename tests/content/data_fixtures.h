// Small valid designer documents, one per data file, that agree with each other, and a
// loader that reads a set of them the way start-up reads the resources folder. Tests
// break one rule at a time by patching one document.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "content/data/game_data.h"

using DataDocuments = std::map<std::string, nlohmann::json, std::less<>>;

// Every data file's smallest valid document.
DataDocuments minimalDocuments();

// Runs each file's loader on its document, then the checks across files.
GameData loadDocuments(const DataDocuments& documents);

// Writes a small SVG for every picture the documents name, so that `root` passes start-up's
// check that named pictures are there.
void writeNamedPictures(const DataDocuments& documents, const std::filesystem::path& root);

// The shipped resources folder, from the environment variable PM_ASSETS.
std::filesystem::path shippedAssets();
