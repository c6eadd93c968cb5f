// The accessors of the libraries' classes whose fields live in a record behind the pointer d.
//
// A source file includes this header twice: the first inclusion defines VANTREL_GETTER and
// VANTREL_SETTER, the second, after their last use, undefines them again. Hence no include guard.
//
// In-tree only, as the engine (Vantrel::CorePrivate).
#ifndef VANTREL_GETTER

#include <jsonfields_p.h>

/// `Type Class::name() const`, giving the record's field @p member.
#define VANTREL_GETTER(Class, Type, name, member) \
    Type Class::name() const                      \
    {                                             \
        return d->member;                         \
    }

/// `void Class::setter(Type)`, setting the record's field @p member; a fifth argument qualifies
/// the setter where the class declares it so (`const`).
#define VANTREL_SETTER(Class, Type, setter, member, ...)                    \
    void Class::setter(Vantrel2::JsonFields::Param<Type> value) __VA_ARGS__ \
    {                                                                       \
        d->member = value;                                                  \
    }

#else

#undef VANTREL_GETTER
#undef VANTREL_SETTER

#endif
