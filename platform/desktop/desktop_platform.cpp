// The desktop platform comes here.
