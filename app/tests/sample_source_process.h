// A sample made by plimsy-sample-source in a process of its own. The test processes keep the
// sanitizers' slow, exact unwinding for every allocation (Qt's libraries have no frame pointers),
// which makes the large world take minutes to write there; the generator needs none of that, and
// writes the same files from the same options. What the test needs of the world comes back in the
// summary file the generator writes.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/sample-source/sample_summary_file.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

// Runs the generator, built next to the test binary, with `arguments` after its --root and
// --summary; returns the summary it wrote. A failure to run it, or its failure, fails the test
// with what it said, and returns an empty summary.
inline SampleSourceSummary sampleSourceFromItsProcess(const std::filesystem::path& root,
                                                      const QStringList& arguments) {
    const QString generator = QCoreApplication::applicationDirPath() + "/plimsy-sample-source";
    const std::filesystem::path summaryFile =
        root.parent_path() / (root.filename().string() + "-summary.json");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Still checked for every error and leak, with the quick unwinding of a program without Qt.
    environment.insert("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(generator, QStringList{"--root", QString::fromStdString(root.string()), "--summary",
                                         QString::fromStdString(summaryFile.string())} +
                                 arguments);
    if (!process.waitForStarted(waitDeadlineMs())) {
        ADD_FAILURE() << "cannot run " << generator.toStdString() << ": "
                      << process.errorString().toStdString();
        return {};
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "plimsy-sample-source failed: " << process.readAll().toStdString();
        return {};
    }
    try {
        return readSampleSummaryFile(summaryFile);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return {};
    }
}

}  // namespace plimsy::testing
