# Sample script of the configurator: the larger map sizes
