#pragma once
// Resolves the object references written in content. A reference is a JSON object
// {"ref": "Root/Child"} naming an object of the same document by path from its top-level
// objects (or {"ref": "Root/Child", "component": "TypeName"} for a component of it), or
// {"template": "Path"} naming an object template of the library (Templates.h); null stands
// for none.
class JsonValue;
class Object;

class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    // The object referred to, or null (an unresolved reference has been logged).
    virtual Object* Resolve(const JsonValue& reference) = 0;
};
