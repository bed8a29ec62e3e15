// A print run's own settings: laid over the saved ones in memory (nothing is
// written), then checked on the printer before anything prints.
#pragma once

#include "app/command_line.h"

// The run's layout, font, pages and printer settings over those the profile
// gave; the printer settings go to every printer context of the run.
void ApplyRunSettings(const RUNSETTINGS *run);

// What only the printer can tell: that it takes the run's paper,
// orientation and output file, that the face is one of its own (or resolves
// to one), and that each margin is at most half the paper. FALSE after
// saying on stderr which option is wrong and what it allows. A printer that
// cannot be opened at all is left to each job to report.
BOOL CheckRunSettings(const RUNSETTINGS *run);
