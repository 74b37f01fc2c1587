// The sample bank built from bank/ into a temporary program folder, for benchmarks.
#pragma once

#include "BankBuilder.h"
#include "BankSource.h"

#include "data/F_ado.h"
#include "data/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// The sample bank built from bank/ into a temporary program folder.
class SampleBank {
  public:
    SampleBank() {
        const QString sources =
            QStringLiteral(EXAM_BANK_DIR);
        Bank::Sources s;
        if (!Bank::readSources(
                sources, s, [](const QString& p) { std::fprintf(stderr, "%s\n", qPrintable(p)); }))
            std::fprintf(stderr, "the sample bank has problems\n");
        Bank::writeDatabase(s, dir_.filePath(QStringLiteral("Exam.db")));
        activate();
    }
    void activate() {
        ProgramFolder::override(dir_.path());
        if (!ado_) {
            ado_ = std::make_unique<Tado>();
            ado_->DataModuleCreate();
        }
        setAdo(ado_.get());
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<Tado> ado_;
};
