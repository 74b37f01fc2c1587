// The mock-exam wrong-question records: questions marked in mock exams, per subject.
#pragma once

// Set by the main menu just before it opens the records: marked questions of subject one
// (examType 1) and of subject four (examType 2).
inline int Km1ErrorCount = 0;
inline int Km3ErrorCount = 0;
