// libcups 2.4 loses a few option arrays when Qt's print support reads a queue's PPD
// (cupsAddOption under _ppdCacheCreateWithPPD, from cupsMarkOptions). libcups has no frame
// pointers, so the sanitizer's fast stacks stop at cupsAddOption; we never call it ourselves.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:cupsAddOption\n";
}
