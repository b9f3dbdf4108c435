#pragma once

#include "core/registry/AuthorityFiles.h"

class TDataModule1;

namespace efiling {

// The writers of the e-filing's authority files (AuthorityFiles::Writer), one per kind of file. Each
// collects its lines, tells the job that it saves (`saving`), saves the file whole and returns its name;
// a refusal throws ReturnError and saves nothing.

// The monthly 08 return ('2', '3', '4': the 2208, 2308 and 2408 sheets) of the job's year and month
// (the days from the job where given, else the month's), saved as checked XML under the job's file,
// and its run written to the run log.
QString WriteMonthlyReturnFile(TDataModule1& dm, const AuthorityFileJob& job);
// The attendance sheet of the work list named by the job's text ('J'), a text file.
QString WriteAttendanceSheetFile(TDataModule1& dm, const AuthorityFileJob& job);
// The NYENYI file ('N', 'n') of the period: the import XML of 2009 (UTF-8, in stages) or the text file
// of 2008 ('N' only); another period is refused.
QString WriteNyenyiFile(TDataModule1& dm, const AuthorityFileJob& job);
// The person form of the work-list row named by the job's text: the employer certificate ('O'), the
// simplified employment ('E') or the continuous incapacity ('F'), saved under the person's own name.
QString WritePersonFormFile(TDataModule1& dm, const AuthorityFileJob& job);
// The rehabilitation statistic of the year in the job's text ('S'), a text file.
QString WriteRehabStatisticFile(TDataModule1& dm, const AuthorityFileJob& job);
// The hours summary of the job's period ('o'), a text file.
QString WriteHoursSummaryFile(TDataModule1& dm, const AuthorityFileJob& job);

} // namespace efiling
