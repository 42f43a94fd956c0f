// The shared library adds no code of its own: it is the whole core, with only the sv functions and
// Sonvex::RefCounted visible outside.
