#pragma once

#include <QString>

// The maker's name, written as author and creator of the PDFs the program makes.
namespace ReportMaker {

inline QString name() { return QStringLiteral("Studio Tressaro"); }

} // namespace ReportMaker
