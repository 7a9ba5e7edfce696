#pragma once

// The main() of an end-to-end test: starts an X server of the test's own,
// makes the test an X client of it (for the clipboard) and runs the test
// object. Without Xvfb or xdotool the test is skipped (exit code 77).

#include "RealProgram.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#define REAL_PROGRAM_TEST_MAIN(TestObject) REAL_PROGRAM_TEST_MAIN_WITH(TestObject, RealProgram::missingTools)
// The same for a test under a window manager: skipped without openbox or xprop too.
#define REAL_DESKTOP_TEST_MAIN(TestObject) REAL_PROGRAM_TEST_MAIN_WITH(TestObject, RealProgram::missingDesktopTools)

#define REAL_PROGRAM_TEST_MAIN_WITH(TestObject, missingToolsOf)                                                   \
    int main(int argc, char *argv[])                                                                           \
    {                                                                                                          \
        const QStringList missing = missingToolsOf();                                                          \
        if (!missing.isEmpty()) {                                                                              \
            std::printf("SKIP: the end-to-end test needs %s\n", qPrintable(missing.join(QStringLiteral(", ")))); \
            return RealProgram::kSkipped;                                                                      \
        }                                                                                                      \
        RealProgram::XServer server(QSize(1280, 1024));                                                        \
        QString error;                                                                                         \
        if (!server.start(&error)) {                                                                           \
            std::fprintf(stderr, "%s\n", qPrintable(error));                                                   \
            return 1;                                                                                          \
        }                                                                                                      \
        qputenv("DISPLAY", server.display().toLocal8Bit());                                                    \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                                     \
        QTemporaryDir runtime;                                                                                 \
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());                                              \
        QGuiApplication app(argc, argv);                                                                       \
        TestObject test;                                                                                       \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
