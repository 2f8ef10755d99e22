#pragma once
// What the screenshot programs share (vx_render_pages, vx_render_link_tests): their main and
// the saving of a shown dialog.
#include <QDialog>
#include <QDir>
#include <QString>
#include <functional>

// PROGRAM OUTPUT_FOLDER: on the offscreen platform, without waiting, with the folder made,
// runs render, which answers whether every picture was saved. Exit code 0 when it was, 1
// when not, 2 for a bad command line.
int RenderMain(int argc, char** argv, const char* program,
               const std::function<bool(const QDir& folder)>& render);

// Saves the dialog as it is shown now to a PNG file and names the file on standard output.
bool SaveDialog(QDialog& dialog, const QString& path);
