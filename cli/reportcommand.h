#pragma once
// multiprobe-cli report: the calibration report of a data directory as a
// one-page PDF, the same page the program saves.

// report [--data-dir DIR] [--sensor S] [--lang en|zh] --output FILE.pdf.
// Makes its own QGuiApplication (the page is painted), so main hands it the
// command line before making any application object. The exit code.
int runReportCommand(int argc, char *argv[]);
