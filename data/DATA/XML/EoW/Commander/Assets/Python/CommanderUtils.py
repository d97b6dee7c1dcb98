# Sample script of the configurator: the commanders' helpers
