#pragma once
// The calibration report whole, for a caller that both makes and draws it:
// what it says (calibrationreport.h) and its page (reportpdf.h).
#include "calibrationreport.h"
#include "reportpdf.h"
