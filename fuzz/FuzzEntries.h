#pragma once
// One entry per reader of outside bytes, each feeding the bytes through the
// program's own path (a file on disk where the program reads a file). The
// fuzz targets call them with libFuzzer's inputs; the regression test calls
// them with every input that once failed. Bad input may raise an exception,
// as the program shows those to the player; a crash, a hang, a leak, undefined
// behaviour or a broken promise below (std::abort) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The XML reader; a document it reads is written and read again, and the
// second reading must give the document of the first: the same names, texts,
// attribute values and children (what a list or the settings saves is what
// it read).
void FuzzXmlReader(std::string_view Bytes);
// An inventory file through TFigList::Load on the shipped game; a list read
// without damage is saved and read again to the same counts.
void FuzzListFile(std::string_view Bytes);
// A figure database file through the master list's loading.
void FuzzFigureDatabase(std::string_view Bytes);
// A game descriptor document through its reader.
void FuzzDescriptor(std::string_view Bytes);
// A settings file at the settings store's first use, then every getter and a save.
void FuzzSettings(std::string_view Bytes);
// A file of the figures the player added, merged after the shipped database by the master
// list's loading; no such file may make the database unreadable.
void FuzzPlayerFigures(std::string_view Bytes);
// A collection body from the site through its parser into an inventory.
void FuzzSiteCollection(std::string_view Bytes);

// The entry of a target by its name ("xml", "list", "database", "descriptor",
// "settings", "site", "myfigures"); null for any other name.
using TFuzzEntry = void (*)(std::string_view Bytes);
TFuzzEntry FindFuzzEntry(std::string_view Name);
