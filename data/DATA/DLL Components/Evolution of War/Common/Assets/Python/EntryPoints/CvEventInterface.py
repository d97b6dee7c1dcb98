# Sample script of the configurator: the Evolution of War events
