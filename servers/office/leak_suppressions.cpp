// Under LeakSanitizer (the asan preset) the server's own allocations are checked, but not
// LibreOffice's: LibreOfficeKit keeps process-wide objects (bootstrap arguments, strings,
// fontconfig's caches, Calc's printer set-up through libcups) until the process ends, and its
// libraries have no frame pointers, so a fast stack stops inside them and is told apart by its
// module only. cupsAddOption: reached from LibreOffice's printer set-up (cupsMarkOptions); our
// own options are freed by their owner.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:/usr/lib/libreoffice/\n"
           "leak:libfontconfig.so\n"
           "leak:libexpat.so\n"
           "leak:cupsAddOption\n";
}
