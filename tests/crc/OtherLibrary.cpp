// A shared library that is not the checksum library: none of its exports is a checksum's.
extern "C" __attribute__((visibility("default"))) int OtherLibraryVersion() { return 1; }
