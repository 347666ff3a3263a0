#pragma once
// The programs behind the suites' automation identifiers, as a user knows them: an error about a
// server that cannot start says which program did not start and what the user can do.
#include <string>

namespace orbelin::automation {

// The name of the program that registers `progId` ("WPS Spreadsheets" for ket.Application), as a
// source text of the context "Error" to be shown translated; "The office suite" for an identifier
// of no suite the program knows.
const char* ProgramNameOf(const std::u16string& progId);

// What the user of a Windows suite can do when its program cannot be started: install it, or
// choose the other suite again. A source text of the context "Error", as ProgramNameOf's.
const char* WindowsSuiteAdviceFor(const std::u16string& progId);

}  // namespace orbelin::automation
