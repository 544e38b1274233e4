# gnuplot -c plot.gp DATA PNG: the deviation of each tick period from its interval.
set terminal pngcairo size 760,380 font "sans,10"
set output ARG2
set title "Tick period minus its interval, per tick"
set xlabel "tick"
set ylabel "deviation (ms)"
set grid ytics
set key outside right top
set xrange [0.5:*]
plot ARG1 using 1:2 with linespoints pt 7 ps 0.6 title "game, 800 ms", \
     ARG1 using 1:3 with linespoints pt 5 ps 0.6 title "game, soft drop 70 ms", \
     ARG1 using 1:4 with lines dt 2 title "bare precise timer, 800 ms", \
     ARG1 using 1:5 with lines dt 3 title "bare coarse timer, 800 ms"
