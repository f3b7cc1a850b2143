#pragma once
// Elements read on several threads at once (an export's ranges on the worker
// threads): a thread holds a SharedElementReads while it reads, and reads
// only what the elements and their nodes hold already, writing none of it.
// The reads that work something out and keep it (a node's position
// evaluated, an element's display list made on demand) assert in debug
// builds that their thread holds none.

class SharedElementReads {
public:
    SharedElementReads() { ++held; }
    ~SharedElementReads() { --held; }
    SharedElementReads(const SharedElementReads&) = delete;
    SharedElementReads& operator=(const SharedElementReads&) = delete;

    // Whether this thread holds one.
    static bool Held() { return held > 0; }

private:
    static inline thread_local int held = 0;
};
