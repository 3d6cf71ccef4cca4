#pragma once
// Which picture shows a figure: a JPEG of the player's own in the pictures folder, named after
// the collector number, comes first; then the program's picture of the figure; then the picture
// of the sculpt it shares; the placeholder last.
#include <QPixmap>
#include <filesystem>
#include <string>

class IFigure;

enum TPictureSource { psPlayerFile, psOwn, psSculpt, psPlaceholder };

// What stands for the picture of a figure that has none (a drawing, 153 by 153).
inline constexpr char NoFigurePicture[] = "NOFIGURE_JPG";

// The player's picture file for the figure; empty when the number cannot name a file.
std::filesystem::path PlayerPicturePath(const std::filesystem::path& PicturesFolder,
                                        const std::string& Num);
// PicturesFolder is the game's pictures folder resolved against the program folder. A
// player's picture is decoded once and kept until its file changes.
TPictureSource LoadFigurePicture(const IFigure& Figure, const std::filesystem::path& PicturesFolder,
                                 QPixmap& Picture);
// The game's pictures folder ("hcpics\" in the descriptor) under the program folder.
std::filesystem::path GamePicturesFolder();
